#pragma once

#include "station/WeatherRecord.h"

#include <QString>
#include <QTemporaryFile>

#include <optional>
#include <vector>

// The records of one download between reading the console and storing them:
// a temporary file "RV51..." in the system's temporary folder holding their
// 128-byte images, removed when the spool goes.
class RecordSpool {
public:
    // False when the file cannot be created.
    [[nodiscard]] bool Create();
    // False when the file cannot be written.
    [[nodiscard]] bool Append(const WeatherRecord& record);
    // Every record appended, in order; nothing when the file cannot be read back.
    [[nodiscard]] std::optional<std::vector<WeatherRecord>> ReadAll();
    // After a failure above: what went wrong, naming the temporary folder; empty otherwise.
    const QString& Failure() const { return m_failure; }

private:
    bool Failed(bool succeeded);

    QTemporaryFile m_file;
    QString m_failure;
};
