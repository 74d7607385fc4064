#include "settings/PrivateProfile.h"

#include "settings/IniDocument.h"

#include <QFile>
#include <QMutex>
#include <QMutexLocker>
#include <QRegularExpression>
#include <QSaveFile>
#include <QStringDecoder>

#include <optional>

namespace {

// Reads and writes of every thread go through one lock, so that a write is
// never interleaved with another write's read-modify-write of the same file.
QMutex& ProfileLock()
{
    static QMutex lock;
    return lock;
}

// UTF-8 by default; a file written by older versions of the program may be
// UTF-16 with a byte-order mark.
QString DecodeFileText(const QByteArray& bytes)
{
    const auto encoding = QStringConverter::encodingForData(bytes);
    QStringDecoder decoder(encoding.value_or(QStringConverter::Utf8));
    return decoder(bytes);
}

// A missing file is an empty profile; a file that exists but cannot be read
// is nothing, so that a write never replaces contents it could not see.
std::optional<IniDocument> LoadDocument(const QString& path)
{
    QFile file(path);
    if (!file.exists())
        return IniDocument::FromText({});
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    return IniDocument::FromText(DecodeFileText(file.readAll()));
}

// A line break in a value would start a line of its own, which the next read
// could take for a section or a key. Each break (CR, LF or CRLF) becomes one
// blank, so the value stays one value on one line.
QString SingleLine(const QString& value)
{
    static const QRegularExpression lineBreak(QStringLiteral("\r\n|\r|\n"));
    QString line = value;
    return line.replace(lineBreak, QStringLiteral(" "));
}

// Section and key names come from the program, never from the user; a name
// that cannot be written back as the same name is refused.
bool IsWritableName(const QString& section, const QString& key)
{
    const auto isBlankOrMultiLine = [](const QString& name) {
        return name.trimmed().isEmpty() || name.trimmed() != name || name.contains(u'\n') || name.contains(u'\r');
    };
    if (isBlankOrMultiLine(section) || isBlankOrMultiLine(key))
        return false;
    if (section.contains(u']'))
        return false;
    return !key.contains(u'=') && !key.startsWith(u'[') && !key.startsWith(u';') && !key.startsWith(u'#');
}

// Called with the lock held.
bool SaveDocument(const QString& path, const IniDocument& document)
{
    // Settings hold names and accounts: a new file is the user's alone, and
    // the save below keeps the rights of the file it replaces.
    if (!QFile::exists(path)) {
        QFile created(path);
        if (!created.open(QIODevice::WriteOnly | QIODevice::NewOnly, QFile::ReadOwner | QFile::WriteOwner))
            return false;
    }
    // Written beside the file and renamed over it, so a crash leaves either
    // the old or the new file, never half of one.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    file.write(document.ToText().toUtf8());
    return file.commit();
}

} // namespace

namespace PrivateProfile {

QString ReadString(const QString& path, const QString& section, const QString& key, const QString& defaultValue)
{
    const QMutexLocker locker(&ProfileLock());
    const auto document = LoadDocument(path);
    if (!document)
        return defaultValue;
    return document->Value(section, key).value_or(defaultValue);
}

int ReadInt(const QString& path, const QString& section, const QString& key, int defaultValue)
{
    // Like the platform's integer read: the leading decimal number of the
    // value, 0 when the value does not start with one.
    const QString text = ReadString(path, section, key);
    if (text.isEmpty())
        return defaultValue;
    static const QRegularExpression leadingNumber(QStringLiteral("^[+-]?[0-9]+"));
    const auto match = leadingNumber.match(text);
    if (!match.hasMatch())
        return 0;
    bool ok = false;
    const int number = match.captured().toInt(&ok);
    return ok ? number : defaultValue;
}

bool WriteString(const QString& path, const QString& section, const QString& key, const QString& value)
{
    if (!IsWritableName(section, key))
        return false;
    const QMutexLocker locker(&ProfileLock());
    auto document = LoadDocument(path);
    if (!document)
        return false;
    document->SetValue(section, key, SingleLine(value));
    return SaveDocument(path, *document);
}

QStringList SectionNames(const QString& path)
{
    const QMutexLocker locker(&ProfileLock());
    const auto document = LoadDocument(path);
    return document ? document->SectionNames() : QStringList();
}

bool RemoveSection(const QString& path, const QString& section)
{
    const QMutexLocker locker(&ProfileLock());
    auto document = LoadDocument(path);
    if (!document)
        return false;
    if (!document->RemoveSection(section))
        return true;
    return SaveDocument(path, *document);
}

} // namespace PrivateProfile
