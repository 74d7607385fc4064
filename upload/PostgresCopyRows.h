#pragma once

#include "store/MirrorQueue.h"

#include <QByteArray>
#include <QString>

#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>

// The archive's records rows in COPY's binary format (station, then every
// Records column in order), built in one buffer: the server reads binary
// values without parsing text, and the values need no formatting here. Date-
// times become instants: a record's Time by its own UTC offset where the
// download worked one out (which keeps the two records of a repeated
// daylight-saving hour apart), any other date-time by the PC's zone at its
// date.
class PostgresCopyRows {
public:
    explicit PostgresCopyRows(const QString& station);

    // Adds the row; false (and nothing added) for a row gone from Records.
    bool Append(const MirrorRow& row);
    // Ends the data with COPY's trailer: nothing is added after.
    void Finish();

    std::string_view Data() const { return m_data; }
    long long Count() const { return m_count; }
    // The Time of the oldest and the newest row added (local day numbers).
    std::optional<double> Earliest() const { return m_earliest; }
    std::optional<double> Latest() const { return m_latest; }

private:
    void AppendInstant(double secondsSince1970);
    void AppendInteger(std::int64_t value);
    void AppendDouble(double value);
    void AppendNull();
    double RecordInstant(const MirrorRow& row);
    double UtcSeconds(double serial);

    QByteArray m_station;
    std::string m_data;
    long long m_count = 0;
    std::optional<double> m_earliest;
    std::optional<double> m_latest;
    // The PC's offset from UTC by local half hour: asking the zone for each
    // of a million rows would cost more than the rest of the catch-up, and
    // every zone keeps one offset through each local half hour.
    std::unordered_map<long long, int> m_offsets;
};
