#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

// Keeps the upload passwords of Main.ini unreadable at rest. A protected value
// reads "enc1:" followed by the base64 of a random nonce and the secret-box
// ciphertext of the password, under a key of the current user that lives in a
// file of its own, readable by that user only, made on first use. A value
// without the prefix is a plain password from an older file and reads as it is.
class PasswordVault {
public:
    explicit PasswordVault(QString keyFilePath);

    // <per-user application data>/SkyrillWiFi/upload-passwords.key
    static QString DefaultKeyFilePath();
    // The key of a data folder's passwords for a tool that opens the folder:
    // the folder's own key file where it keeps one (a demo's), else the user's.
    static QString KeyFilePathFor(const QString& dataDirectory);

    // The protected form of a password; nullopt when the key cannot be read or made.
    std::optional<QString> Protect(const QString& password) const;
    // The password of a stored value; nullopt when a protected value cannot be opened
    // (another user's key, a lost key file, a damaged value).
    std::optional<QString> Reveal(const QString& stored) const;

    static bool IsProtected(const QString& stored);

    const QString& KeyFilePath() const { return m_keyFilePath; }

private:
    enum class KeyUse { ExistingOnly, MakeIfMissing };
    std::optional<QByteArray> Key(KeyUse use) const;

    QString m_keyFilePath;
};
