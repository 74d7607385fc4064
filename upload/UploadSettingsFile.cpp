#include "upload/UploadSettingsFile.h"

#include "settings/MainIni.h"
#include "settings/PrivateProfile.h"
#include "settings/PasswordVault.h"
#include "upload/UploadTargetDescription.h"
#include "upload/UploadTargets.h"

#include <utility>
#include <vector>

UploadSettingsFile::UploadSettingsFile(QString path, const PasswordVault& vault)
    : m_path(std::move(path))
    , m_vault(vault)
{
}

QString UploadSettingsFile::Read(const QString& section, const QString& key) const
{
    return PrivateProfile::ReadString(m_path, section, key);
}

void UploadSettingsFile::Write(const QString& section, const QString& key, const QString& value) const
{
    PrivateProfile::WriteString(m_path, section, key, value);
}

bool UploadSettingsFile::ReadFlag(const QString& section, const QString& key) const
{
    return Read(section, key) == QLatin1String("1");
}

void UploadSettingsFile::WriteFlag(const QString& section, const QString& key, bool on) const
{
    Write(section, key, on ? QStringLiteral("1") : QStringLiteral("0"));
}

bool UploadSettingsFile::RemoveSection(const QString& section) const
{
    return PrivateProfile::RemoveSection(m_path, section);
}

std::optional<QString> UploadSettingsFile::ReadPassword(const QString& section) const
{
    return ReadSecret(section, MainIni::kPasswordKey);
}

std::optional<QString> UploadSettingsFile::ReadSecret(const QString& section, const QString& key) const
{
    return m_vault.Reveal(Read(section, key));
}

bool UploadSettingsFile::WritePassword(const QString& section, const QString& password) const
{
    return WriteSecret(section, MainIni::kPasswordKey, password);
}

bool UploadSettingsFile::WriteSecret(const QString& section, const QString& key, const QString& secret) const
{
    const std::optional<QString> protectedForm = m_vault.Protect(secret);
    if (protectedForm)
        Write(section, key, *protectedForm);
    return protectedForm.has_value();
}

bool UploadSettingsFile::ProtectPlain(const QString& section, const QString& key) const
{
    const QString stored = Read(section, key);
    return stored.isEmpty() || PasswordVault::IsProtected(stored) || WriteSecret(section, key, stored);
}

bool UploadSettingsFile::ProtectPlainPasswords() const
{
    bool allProtected = true;
    // The file's list, the registry's rows for the keys it no longer reads
    // (the custom server's old form once it has its section), and the shared archive.
    std::vector<UploadTargetDescription> services = UploadTargetDescriptions(m_path);
    services.insert(services.end(), UploadTargetDescriptions().begin(), UploadTargetDescriptions().end());
    services.push_back(SharedArchiveDescription());
    for (const UploadTargetDescription& service : services) {
        for (const UploadSettingsField& field : service.fields) {
            if (field.secret && !ProtectPlain(service.section, field.key))
                allProtected = false;
        }
    }
    // The broker's password is kept by the same vault, though no upload reads it.
    if (!ProtectPlain(MainIni::kMqttSection, MainIni::kMqttPasswordKey))
        allProtected = false;
    return allProtected;
}
