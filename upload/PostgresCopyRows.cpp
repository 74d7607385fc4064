#include "upload/PostgresCopyRows.h"

#include "station/OleDate.h"

#include <QtEndian>

#include <cmath>
#include <cstring>
#include <stdexcept>

namespace {

using RecordFields::Type;

// COPY's binary header: the signature, no flags, no extension.
constexpr std::string_view kHeader{"PGCOPY\n\377\r\n\0\0\0\0\0\0\0\0\0", 19};
constexpr std::int16_t kTrailer = -1;
constexpr std::int16_t kColumns = 1 + static_cast<std::int16_t>(RecordFields::kAll.size());
constexpr std::int32_t kNullLength = -1;
constexpr std::int32_t kEightBytes = 8;

constexpr double kSecondsPerDay = 86400.0;
constexpr double kSecondsPerMinute = 60.0;
constexpr double kMicrosecondsPerSecond = 1e6;
constexpr double kUnixEpochSerial = 25569.0; // 1970-01-01 as a day number
// The server counts instants from 2000-01-01 00:00 UTC.
constexpr double kServerEpochSince1970 = 946684800.0;
constexpr double kHalfHoursPerDay = 48.0;

constexpr std::size_t FieldIndex(std::string_view name)
{
    for (std::size_t i = 0; i < RecordFields::kAll.size(); ++i)
        if (RecordFields::kAll[i].name == name)
            return i;
    throw std::invalid_argument("not a column of Records");
}

constexpr std::size_t kTime = FieldIndex(RecordFields::Time);
constexpr std::size_t kOffset = FieldIndex(RecordFields::UtcOffset);

// The bytes of a COPY row are of the server's order, big-endian.
template <typename T>
void AppendBigEndian(std::string& data, T value)
{
    const T big = qToBigEndian(value);
    data.append(reinterpret_cast<const char*>(&big), sizeof big);
}

} // namespace

PostgresCopyRows::PostgresCopyRows(const QString& station) : m_station(station.toUtf8()), m_data(kHeader)
{
}

bool PostgresCopyRows::Append(const MirrorRow& row)
{
    const std::optional<double>& time = row.values[kTime];
    if (!time)
        return false;
    AppendBigEndian(m_data, kColumns);
    AppendBigEndian(m_data, static_cast<std::int32_t>(m_station.size()));
    m_data.append(m_station.constData(), static_cast<std::size_t>(m_station.size()));
    for (std::size_t i = 0; i < row.values.size(); ++i) {
        const std::optional<double>& value = row.values[i];
        if (!value)
            AppendNull();
        else if (i == kTime)
            AppendInstant(RecordInstant(row));
        else if (RecordFields::kAll[i].type == Type::DateTime)
            AppendInstant(UtcSeconds(*value));
        else if (RecordFields::kAll[i].type == Type::Integer)
            AppendInteger(std::llround(*value));
        else
            AppendDouble(*value);
    }
    ++m_count;
    if (!m_earliest || *time < *m_earliest)
        m_earliest = time;
    if (!m_latest || *time > *m_latest)
        m_latest = time;
    return true;
}

void PostgresCopyRows::Finish()
{
    AppendBigEndian(m_data, kTrailer);
}

void PostgresCopyRows::AppendInstant(double secondsSince1970)
{
    // Rounded to the microsecond as the server rounds a time it is given in seconds.
    AppendInteger(
        static_cast<std::int64_t>(std::rint((secondsSince1970 - kServerEpochSince1970) * kMicrosecondsPerSecond)));
}

void PostgresCopyRows::AppendInteger(std::int64_t value)
{
    AppendBigEndian(m_data, kEightBytes);
    AppendBigEndian(m_data, value);
}

void PostgresCopyRows::AppendDouble(double value)
{
    std::uint64_t bits = 0;
    static_assert(sizeof bits == sizeof value);
    std::memcpy(&bits, &value, sizeof bits);
    AppendBigEndian(m_data, kEightBytes);
    AppendBigEndian(m_data, bits);
}

void PostgresCopyRows::AppendNull()
{
    AppendBigEndian(m_data, kNullLength);
}

double PostgresCopyRows::RecordInstant(const MirrorRow& row)
{
    const std::optional<double>& offset = row.values[kOffset];
    if (offset && *offset != static_cast<double>(kUnknownUtcOffset))
        return (*row.values[kTime] - kUnixEpochSerial) * kSecondsPerDay - *offset * kSecondsPerMinute;
    return UtcSeconds(*row.values[kTime]);
}

double PostgresCopyRows::UtcSeconds(double serial)
{
    const auto halfHour = static_cast<long long>(std::floor(serial * kHalfHoursPerDay));
    auto found = m_offsets.find(halfHour);
    if (found == m_offsets.end())
        found = m_offsets.emplace(halfHour, OleDate::ToQDateTime(serial).offsetFromUtc()).first;
    return (serial - kUnixEpochSerial) * kSecondsPerDay - found->second;
}
