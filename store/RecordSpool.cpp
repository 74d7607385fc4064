#include "store/RecordSpool.h"

#include <QDir>

#include <cstring>

bool RecordSpool::Create()
{
    m_file.setFileTemplate(QDir::tempPath() + QStringLiteral("/RV51XXXXXX"));
    return !Failed(m_file.open());
}

bool RecordSpool::Append(const WeatherRecord& record)
{
    char image[sizeof(WeatherRecord)];
    std::memcpy(image, &record, sizeof image);
    return !Failed(m_file.write(image, sizeof image) == static_cast<qint64>(sizeof image));
}

std::optional<std::vector<WeatherRecord>> RecordSpool::ReadAll()
{
    if (Failed(m_file.flush() && m_file.seek(0)))
        return std::nullopt;
    const QByteArray images = m_file.readAll();
    if (images.size() % static_cast<qsizetype>(sizeof(WeatherRecord)) != 0)
        return std::nullopt;
    std::vector<WeatherRecord> records(static_cast<std::size_t>(images.size()) / sizeof(WeatherRecord));
    if (!records.empty())
        std::memcpy(records.data(), images.constData(), static_cast<std::size_t>(images.size()));
    return records;
}

bool RecordSpool::Failed(bool succeeded)
{
    if (!succeeded)
        m_failure = QStringLiteral("the temporary file in %1 could not be written: %2")
                        .arg(QDir::toNativeSeparators(QDir::tempPath()), m_file.errorString());
    return !succeeded;
}
