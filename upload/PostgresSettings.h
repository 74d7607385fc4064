#pragma once

#include "upload/UploadAccountsReader.h"

#include <QString>

// The [PostgreSQL] section of Main.ini as the mirror uses it.
struct PostgresSettings {
    bool enabled = false;
    QString connection; // libpq connection string, without the password
    QString password;   // in the clear: only ever handed to libpq
    QString station;    // the name in the shared archive

    // Two settings that connect alike (a changed one lifts a refused login's block).
    bool operator==(const PostgresSettings&) const = default;

    // `consoleName` is the station's name when Station is empty. A protected
    // password that cannot be opened reads as none.
    static PostgresSettings Read(const QString& mainIniPath, const QString& consoleName, const RevealPassword& reveal);
};
