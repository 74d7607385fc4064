#pragma once

#include <QString>

class PasswordVault;

// The upload sections of Main.ini: text values read with an empty default,
// and the Password key kept protected by the vault.
class UploadSettingsFile {
public:
    UploadSettingsFile(QString path, const PasswordVault& vault);

    QString Read(const QString& section, const QString& key) const;
    void Write(const QString& section, const QString& key, const QString& value) const;
    // Switches are "1" for on and "0" for off; any other text reads as off.
    bool ReadFlag(const QString& section, const QString& key) const;
    void WriteFlag(const QString& section, const QString& key, bool on) const;

    // The password in the clear; empty when a protected value cannot be opened.
    QString ReadPassword(const QString& section) const;
    // Stores the protected form. When it cannot be made, the stored value is left
    // as it is rather than written in the clear.
    void WritePassword(const QString& section, const QString& password) const;

private:
    QString m_path;
    const PasswordVault& m_vault;
};
