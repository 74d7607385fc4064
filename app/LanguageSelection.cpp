#include "app/LanguageSelection.h"

#include "app/InterfaceLanguage.h"
#include "app/PrivateProfile.h"

namespace {

QString StoredLanguage(const QString& settingsPath)
{
    return PrivateProfile::ReadString(settingsPath, QStringLiteral("Language"), QStringLiteral("Language"));
}

} // namespace

int SelectInterfaceLanguage(const QString& settingsPath, const std::function<void()>& runLanguageDialog)
{
    QString name = StoredLanguage(settingsPath);
    if (name.isEmpty()) {
        PrivateProfile::WriteString(settingsPath, QStringLiteral("Language"), QStringLiteral("Language"),
                                    QStringLiteral("English"));
        runLanguageDialog();
        name = StoredLanguage(settingsPath);
    }
    return InterfaceLanguage::IdentifierFromName(name);
}
