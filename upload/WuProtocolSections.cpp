#include "upload/WuProtocolSections.h"

#include "settings/MainIni.h"
#include "settings/PrivateProfile.h"

#include <QRegularExpression>

#include <algorithm>

namespace {

// Nine digits at most: the stored number (the block plus N) stays an int.
const QRegularExpression& SectionPattern()
{
    static const QRegularExpression pattern(
        QStringLiteral("^%1([1-9][0-9]{0,8})$").arg(QString(MainIni::kWuProtocolSectionPrefix)),
        QRegularExpression::CaseInsensitiveOption);
    return pattern;
}

int LastGiven(const QString& mainIniPath)
{
    return std::max(0, PrivateProfile::ReadInt(mainIniPath, MainIni::kUpSection, MainIni::kLastWuProtocolKey, 0));
}

} // namespace

namespace WuProtocolSections {

std::optional<int> AccountOf(const QString& section)
{
    const QRegularExpressionMatch match = SectionPattern().match(section.trimmed());
    if (!match.hasMatch())
        return std::nullopt;
    return match.captured(1).toInt();
}

QString SectionOf(int account)
{
    return MainIni::kWuProtocolSectionPrefix + QString::number(account);
}

std::vector<int> Accounts(const QString& mainIniPath)
{
    std::vector<int> accounts;
    for (const QString& section : PrivateProfile::SectionNames(mainIniPath)) {
        if (const std::optional<int> account = AccountOf(section))
            accounts.push_back(*account);
    }
    std::sort(accounts.begin(), accounts.end());
    accounts.erase(std::unique(accounts.begin(), accounts.end()), accounts.end());
    return accounts;
}

std::optional<int> CustomServerAccount(const QString& mainIniPath)
{
    return AccountOf(PrivateProfile::ReadString(mainIniPath, MainIni::kCustomSection, MainIni::kCustomSectionKey));
}

int NextAccount(const QString& mainIniPath)
{
    const std::vector<int> present = Accounts(mainIniPath);
    return std::max(present.empty() ? 0 : present.back(), LastGiven(mainIniPath)) + 1;
}

void NoteGiven(const QString& mainIniPath, int account)
{
    if (account > LastGiven(mainIniPath))
        PrivateProfile::WriteString(mainIniPath, MainIni::kUpSection, MainIni::kLastWuProtocolKey,
                                    QString::number(account));
}

} // namespace WuProtocolSections
