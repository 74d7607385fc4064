#include "upload/UploadAcceptanceLog.h"

#include <optional>

namespace {

QString LogPath(const QString& databasePath, UploadTarget target)
{
    return databasePath + QStringLiteral("-accepted-") + UploadTargetKey(target);
}

QByteArray LineOf(const AcceptedEntry& entry)
{
    return QByteArray::number(entry.id) + ' ' + QByteArray::number(entry.utcSeconds) + '\n';
}

std::optional<AcceptedEntry> EntryOf(const QByteArray& line)
{
    const QList<QByteArray> parts = line.split(' ');
    if (parts.size() != 2)
        return std::nullopt;
    bool idRead = false;
    bool timeRead = false;
    const AcceptedEntry entry{parts[0].toLongLong(&idRead), parts[1].toLongLong(&timeRead)};
    if (!idRead || !timeRead)
        return std::nullopt;
    return entry;
}

} // namespace

UploadAcceptanceLog::UploadAcceptanceLog(const QString& databasePath, UploadTarget target)
    : m_file(LogPath(databasePath, target))
{
}

bool UploadAcceptanceLog::OpenForAppending()
{
    // Unbuffered: each note reaches the system by the time Append returns.
    return m_file.isOpen()
        || m_file.open(QIODevice::Append | QIODevice::Unbuffered, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
}

bool UploadAcceptanceLog::Append(const AcceptedEntry& entry)
{
    if (!OpenForAppending())
        return false;
    const QByteArray line = LineOf(entry);
    return m_file.write(line) == line.size();
}

std::vector<AcceptedEntry> UploadAcceptanceLog::Entries() const
{
    QFile file(m_file.fileName());
    if (!file.open(QIODevice::ReadOnly))
        return {};
    const QByteArray text = file.readAll();
    std::vector<AcceptedEntry> entries;
    qsizetype start = 0;
    for (qsizetype end = text.indexOf('\n'); end >= 0; start = end + 1, end = text.indexOf('\n', start)) {
        if (const std::optional<AcceptedEntry> entry = EntryOf(text.sliced(start, end - start)))
            entries.push_back(*entry);
    }
    return entries;
}

void UploadAcceptanceLog::Clear()
{
    if (m_file.exists())
        m_file.resize(0);
}
