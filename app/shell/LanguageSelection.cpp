#include "app/shell/LanguageSelection.h"

#include "texts/InterfaceLanguage.h"
#include "settings/MainIni.h"
#include "settings/PrivateProfile.h"

namespace {

QString StoredLanguage(const QString& settingsPath)
{
    return PrivateProfile::ReadString(settingsPath, MainIni::kLanguageSection, MainIni::kLanguageKey);
}

} // namespace

int SelectInterfaceLanguage(const QString& settingsPath, const std::function<void()>& runLanguageDialog)
{
    QString name = StoredLanguage(settingsPath);
    if (name.isEmpty()) {
        PrivateProfile::WriteString(settingsPath, MainIni::kLanguageSection, MainIni::kLanguageKey,
                                    QStringLiteral("English"));
        runLanguageDialog();
        name = StoredLanguage(settingsPath);
    }
    return InterfaceLanguage::IdentifierFromName(name);
}
