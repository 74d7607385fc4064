#pragma once

#include <QDateTime>
#include <QString>
#include <QUrl>

#include <optional>
#include <string_view>

// The query of an upload request. Every name and value is percent-encoded
// except letters, digits and "-._~", so that '+', '&', '=', spaces and
// non-ASCII text in IDs and passwords reach the service as typed (a bare '+'
// would arrive as a space).
class QueryText {
public:
    void Add(std::string_view name, const QString& value);
    // A reading rounded to `decimals`; a missing reading adds nothing.
    void AddNumber(std::string_view name, const std::optional<double>& value, int decimals);

    // base with this text as its query.
    QUrl Applied(QUrl base) const;

private:
    QByteArray m_text;
};

// value rounded to `decimals`, with a point, never "-0".
QString FixedNumber(double value, int decimals);

// A reading times a factor; missing stays missing.
std::optional<double> Scaled(const std::optional<double>& value, double factor);

// Seconds since 1970 as a UTC date-time.
QDateTime UtcDateTime(qint64 utcSeconds);
// The name the requests give as their software ("SkyrillWiFi-1.0.0").
QString SoftwareName();
