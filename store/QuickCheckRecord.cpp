#include "store/QuickCheckRecord.h"

#include <QCryptographicHash>
#include <QFile>
#include <QList>

#include <fcntl.h>
#include <unistd.h>

#include <vector>

namespace {

constexpr qint64 kFormat = 1;
constexpr qint64 kLongestRecord = 1024;

constexpr std::size_t kStampNumbers = 5;
constexpr std::size_t kNumbers = 3 + 2 * kStampNumbers; // format, checkedAt, whether there is a log, the stamps

void AddStamp(std::vector<qint64>& numbers, const DatabaseIdentity::Stamp& stamp)
{
    numbers.insert(numbers.end(),
                   {static_cast<qint64>(stamp.device), static_cast<qint64>(stamp.inode), stamp.size, stamp.modifiedNs,
                    stamp.changedNs});
}

DatabaseIdentity::Stamp StampAt(const std::vector<qint64>& numbers, std::size_t first)
{
    return {.device = static_cast<std::uint64_t>(numbers[first]),
            .inode = static_cast<std::uint64_t>(numbers[first + 1]),
            .size = numbers[first + 2],
            .modifiedNs = numbers[first + 3],
            .changedNs = numbers[first + 4]};
}

QByteArray Checksum(const QByteArray& text)
{
    return QCryptographicHash::hash(text, QCryptographicHash::Sha256).toHex();
}

} // namespace

QString QuickCheckRecord::PathFor(const QString& databasePath)
{
    return databasePath + QStringLiteral("-checked");
}

bool QuickCheckRecord::Recent(qint64 checkedAt, qint64 nowSeconds)
{
    return checkedAt <= nowSeconds && nowSeconds - checkedAt < kValidSeconds;
}

bool QuickCheckRecord::Vouches(const std::optional<DatabaseIdentity>& now, qint64 nowSeconds) const
{
    return now == left && Recent(checkedAt, nowSeconds) && !boot.isEmpty() && boot == ThisBoot();
}

QByteArray QuickCheckRecord::ThisBoot()
{
    static const QByteArray boot = [] {
        QFile file(QStringLiteral("/proc/sys/kernel/random/boot_id"));
        return file.open(QIODevice::ReadOnly) ? file.readLine().trimmed() : QByteArray();
    }();
    return boot;
}

void QuickCheckRecord::Write(const QString& databasePath) const
{
    std::vector<qint64> numbers{kFormat, checkedAt, left.log ? 1 : 0};
    AddStamp(numbers, left.database);
    AddStamp(numbers, left.log.value_or(DatabaseIdentity::Stamp{}));
    QByteArray text;
    for (const qint64 number : numbers)
        text += QByteArray::number(number) + ' ';
    text += boot + ' ';
    text += Checksum(text) + '\n';
    // One write into the emptied file: whoever reads meanwhile finds no whole record.
    const int file = ::open(PathFor(databasePath).toLocal8Bit().constData(),
                            O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | O_NOFOLLOW, S_IRUSR | S_IWUSR);
    if (file < 0)
        return;
    [[maybe_unused]] const ssize_t written = ::write(file, text.constData(), static_cast<size_t>(text.size()));
    ::close(file);
}

std::optional<QuickCheckRecord> QuickCheckRecord::Read(const QString& databasePath)
{
    QFile file(PathFor(databasePath));
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    const QByteArray text = file.read(kLongestRecord);
    const qsizetype checksumStart = text.lastIndexOf(' ') + 1;
    if (checksumStart == 0 || !text.endsWith('\n')
        || text.mid(checksumStart, text.size() - checksumStart - 1) != Checksum(text.left(checksumStart)))
        return std::nullopt;
    QList<QByteArray> fields = text.left(checksumStart - 1).split(' ');
    const QByteArray boot = fields.takeLast();
    std::vector<qint64> numbers;
    for (const QByteArray& field : fields) {
        bool ok = false;
        numbers.push_back(field.toLongLong(&ok));
        if (!ok)
            return std::nullopt;
    }
    if (numbers.size() != kNumbers || numbers[0] != kFormat)
        return std::nullopt;
    QuickCheckRecord record{
        .checkedAt = numbers[1], .left = {.database = StampAt(numbers, 3), .log = std::nullopt}, .boot = boot};
    if (numbers[2] != 0)
        record.left.log = StampAt(numbers, 3 + kStampNumbers);
    return record;
}
