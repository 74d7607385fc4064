#include "settings/PasswordVault.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

#include <sodium.h>

#include <utility>

namespace {

const QString kPrefix = QStringLiteral("enc1:");

constexpr auto kKeySize = static_cast<qsizetype>(crypto_secretbox_KEYBYTES);
constexpr auto kNonceSize = static_cast<qsizetype>(crypto_secretbox_NONCEBYTES);
constexpr auto kMacSize = static_cast<qsizetype>(crypto_secretbox_MACBYTES);

constexpr QFileDevice::Permissions kUserOnly = QFileDevice::ReadOwner | QFileDevice::WriteOwner;
constexpr QFileDevice::Permissions kUserOnlyFolder = kUserOnly | QFileDevice::ExeOwner;

auto* Bytes(QByteArray& array)
{
    return reinterpret_cast<unsigned char*>(array.data());
}
const auto* Bytes(const QByteArray& array)
{
    return reinterpret_cast<const unsigned char*>(array.constData());
}

std::optional<QByteArray> ReadKeyFile(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    QByteArray key = file.read(kKeySize + 1);
    if (key.size() != kKeySize)
        return std::nullopt;
    return key;
}

bool MakeKeyFile(const QString& path)
{
    const QString folder = QFileInfo(path).absolutePath();
    if (!QFileInfo::exists(folder)) {
        if (!QDir().mkpath(folder))
            return false;
        QFile::setPermissions(folder, kUserOnlyFolder);
    }
    QByteArray key(kKeySize, '\0');
    randombytes_buf(Bytes(key), static_cast<std::size_t>(key.size()));
    // Created with the user's permissions only, and only if no other process made it first.
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::NewOnly, kUserOnly))
        return QFile::exists(path);
    const bool written = file.write(key) == key.size() && file.flush();
    if (!written)
        file.remove();
    return written;
}

} // namespace

PasswordVault::PasswordVault(QString keyFilePath) : m_keyFilePath(std::move(keyFilePath))
{
    // Safe to call more than once; after a failure every random and crypto call is unsafe.
    if (sodium_init() < 0)
        m_keyFilePath.clear();
}

QString PasswordVault::DefaultKeyFilePath()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation)
        + QStringLiteral("/SkyrillWiFi/upload-passwords.key");
}

QString PasswordVault::KeyFilePathFor(const QString& dataDirectory)
{
    const QString own = QDir(dataDirectory).filePath(QStringLiteral("upload-passwords.key"));
    return QFileInfo::exists(own) ? own : DefaultKeyFilePath();
}

bool PasswordVault::IsProtected(const QString& stored)
{
    return stored.startsWith(kPrefix);
}

std::optional<QByteArray> PasswordVault::Key(KeyUse use) const
{
    if (m_keyFilePath.isEmpty())
        return std::nullopt;
    if (use == KeyUse::MakeIfMissing && !QFile::exists(m_keyFilePath) && !MakeKeyFile(m_keyFilePath))
        return std::nullopt;
    return ReadKeyFile(m_keyFilePath);
}

std::optional<QString> PasswordVault::Protect(const QString& password) const
{
    const std::optional<QByteArray> key = Key(KeyUse::MakeIfMissing);
    if (!key)
        return std::nullopt;
    const QByteArray plain = password.toUtf8();
    QByteArray sealed(kNonceSize + kMacSize + plain.size(), '\0');
    randombytes_buf(Bytes(sealed), static_cast<std::size_t>(kNonceSize));
    crypto_secretbox_easy(Bytes(sealed) + kNonceSize, Bytes(plain), static_cast<unsigned long long>(plain.size()),
                          Bytes(sealed), Bytes(*key));
    return kPrefix + QString::fromLatin1(sealed.toBase64());
}

std::optional<QString> PasswordVault::Reveal(const QString& stored) const
{
    if (!IsProtected(stored))
        return stored;
    const auto decoded = QByteArray::fromBase64Encoding(stored.mid(kPrefix.size()).toLatin1(),
                                                        QByteArray::AbortOnBase64DecodingErrors);
    if (!decoded || decoded.decoded.size() < kNonceSize + kMacSize)
        return std::nullopt;
    const std::optional<QByteArray> key = Key(KeyUse::ExistingOnly);
    if (!key)
        return std::nullopt;
    const QByteArray& sealed = decoded.decoded;
    QByteArray plain(sealed.size() - kNonceSize - kMacSize, '\0');
    if (crypto_secretbox_open_easy(Bytes(plain), Bytes(sealed) + kNonceSize,
                                   static_cast<unsigned long long>(sealed.size() - kNonceSize), Bytes(sealed),
                                   Bytes(*key))
        != 0)
        return std::nullopt;
    return QString::fromUtf8(plain);
}
