#pragma once

#include <QString>

#include <optional>

class PasswordVault;

// The upload sections of Main.ini: text values read with an empty default,
// and the Password key kept protected by the vault.
class UploadSettingsFile {
public:
    UploadSettingsFile(QString path, const PasswordVault& vault);

    const QString& Path() const { return m_path; }

    QString Read(const QString& section, const QString& key) const;
    void Write(const QString& section, const QString& key, const QString& value) const;
    // Switches are "1" for on and "0" for off; any other text reads as off.
    bool ReadFlag(const QString& section, const QString& key) const;
    void WriteFlag(const QString& section, const QString& key, bool on) const;
    // Takes the section out with all its keys; false when the file cannot be written.
    bool RemoveSection(const QString& section) const;

    // The password in the clear; nullopt when a protected value cannot be
    // opened (its key file lost, or another user's): it must be entered again.
    std::optional<QString> ReadPassword(const QString& section) const;
    // Stores the protected form. False when it cannot be made (the key file
    // cannot be created or read): the stored value is then left as it is
    // rather than written in the clear.
    [[nodiscard]] bool WritePassword(const QString& section, const QString& password) const;
    // Any secret field of a section, as ReadPassword and WritePassword do it for Password.
    std::optional<QString> ReadSecret(const QString& section, const QString& key) const;
    [[nodiscard]] bool WriteSecret(const QString& section, const QString& key, const QString& secret) const;
    // Protects every secret (each field a service's description marks secret,
    // the shared archive's and the MQTT broker's password) a file keeps in the
    // clear, as an older file or a scripted set-up writes them. One that cannot
    // be protected stays as it is, readable as before; false then.
    bool ProtectPlainPasswords() const;

private:
    bool ProtectPlain(const QString& section, const QString& key) const;

    QString m_path;
    const PasswordVault& m_vault;
};
