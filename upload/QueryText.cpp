#include "upload/QueryText.h"

#include <QTimeZone>

#include <cmath>

void QueryText::Add(std::string_view name, const QString& value)
{
    if (!m_text.isEmpty())
        m_text += '&';
    m_text += QUrl::toPercentEncoding(QString::fromUtf8(name.data(), static_cast<qsizetype>(name.size())));
    m_text += '=';
    m_text += QUrl::toPercentEncoding(value);
}

void QueryText::AddNumber(std::string_view name, const std::optional<double>& value, int decimals)
{
    if (value)
        Add(name, FixedNumber(*value, decimals));
}

QUrl QueryText::Applied(QUrl base) const
{
    // Strict parsing keeps the encoded delimiters (%26, %2B, %3D) as they are.
    base.setQuery(QString::fromLatin1(m_text), QUrl::StrictMode);
    return base;
}

QString FixedNumber(double value, int decimals)
{
    const double scale = std::pow(10.0, decimals);
    double rounded = std::round(value * scale) / scale;
    if (rounded == 0.0)
        rounded = 0.0; // -0.0 compares equal and becomes +0.0
    return QString::number(rounded, 'f', decimals);
}

std::optional<double> Scaled(const std::optional<double>& value, double factor)
{
    if (!value)
        return std::nullopt;
    return *value * factor;
}

QDateTime UtcDateTime(qint64 utcSeconds)
{
    return QDateTime::fromSecsSinceEpoch(utcSeconds, QTimeZone::utc());
}

QString SoftwareName()
{
    return QStringLiteral("SkyrillWiFi-" SKYRILL_VERSION);
}
