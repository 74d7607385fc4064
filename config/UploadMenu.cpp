#include "config/UploadMenu.h"

#include "config/UploadAccountDialog.h"
#include "config/UploadInt.h"
#include "config/UploadInt1.h"
#include "config/UploadInt2.h"
#include "config/WuProtocolServersDialog.h"
#include "texts/InterfaceTexts.h"
#include "texts/TextId.h"
#include "upload/UploadTargetDescription.h"
#include "upload/UploadTargets.h"
#include "upload/WuProtocolSections.h"

#include <algorithm>
#include <array>

namespace {

using DialogMaker = std::unique_ptr<UploadDialog> (*)(const QString&, const PasswordVault&, MessageBoxes&,
                                                      const InterfaceTexts&, QWidget*);

template <typename Dialog>
std::unique_ptr<UploadDialog> Make(const QString& settingsPath, const PasswordVault& vault, MessageBoxes& boxes,
                                   const InterfaceTexts& texts, QWidget* parent)
{
    return std::make_unique<Dialog>(settingsPath, vault, boxes, texts, parent);
}

// The dialogs made by hand, each with the services it edits (the first names the item).
struct HandMadeDialog {
    int commandId;
    std::array<UploadTarget, 2> targets;
    int targetCount;
    DialogMaker make;
};

const std::array kHandMade = {
    HandMadeDialog{UploadCommand::kWeatherUnderground,
                   {UploadTarget::WeatherUnderground, UploadTarget::CustomServer},
                   2,
                   &Make<UploadInt>},
    HandMadeDialog{UploadCommand::kWeatherBug, {UploadTarget::WeatherBug}, 1, &Make<UploadInt1>},
    HandMadeDialog{UploadCommand::kWeathercloud, {UploadTarget::Weathercloud}, 1, &Make<UploadInt2>},
};

const HandMadeDialog* HandMadeFor(UploadTarget target)
{
    const auto found = std::find_if(kHandMade.begin(), kHandMade.end(), [target](const HandMadeDialog& dialog) {
        return std::find(dialog.targets.begin(), dialog.targets.begin() + dialog.targetCount, target)
            != dialog.targets.begin() + dialog.targetCount;
    });
    return found == kHandMade.end() ? nullptr : &*found;
}

} // namespace

std::vector<UploadMenuEntry> UploadMenuEntries()
{
    std::vector<UploadMenuEntry> entries;
    for (const HandMadeDialog& dialog : kHandMade)
        entries.push_back({dialog.commandId,
                           QString(DescriptionOf(dialog.targets.front()).name),
                           {dialog.targets.begin(), dialog.targets.begin() + dialog.targetCount}});
    for (const UploadTargetDescription& service : UploadTargetDescriptions()) {
        if (HandMadeFor(service.target) == nullptr)
            entries.push_back({UploadCommand::kServiceCommandBase + static_cast<int>(service.target),
                               QString(service.name),
                               {service.target}});
    }
    return entries;
}

UploadMenuEntry WuProtocolServersEntry(const QString& settingsPath, const InterfaceTexts& texts)
{
    UploadMenuEntry entry{UploadCommand::kWuProtocolServers, texts.Text(TextId::WuProtocolServersMenu), {}};
    for (const UploadTargetDescription& service : UploadTargetDescriptions(settingsPath)) {
        if (WuProtocolSections::AccountOf(service.section))
            entry.targets.push_back(service.target);
    }
    return entry;
}

std::unique_ptr<UploadDialog> MakeUploadDialog(const UploadMenuEntry& entry, const QString& settingsPath,
                                               const PasswordVault& vault, MessageBoxes& boxes,
                                               const InterfaceTexts& texts, QWidget* parent)
{
    if (entry.commandId == UploadCommand::kWuProtocolServers)
        return std::make_unique<WuProtocolServersDialog>(settingsPath, vault, boxes, texts, parent);
    if (const HandMadeDialog* handMade = HandMadeFor(entry.targets.front()))
        return handMade->make(settingsPath, vault, boxes, texts, parent);
    return std::make_unique<UploadAccountDialog>(DescriptionOf(entry.targets.front()), settingsPath, vault, boxes,
                                                 texts, parent);
}
