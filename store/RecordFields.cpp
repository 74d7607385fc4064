#include "store/RecordFields.h"

#include <algorithm>

namespace RecordFields {

QString NameText(std::string_view name)
{
    return QString::fromLatin1(name.data(), static_cast<qsizetype>(name.size()));
}

const Field* Find(QStringView name)
{
    const auto found = std::ranges::find_if(kAll, [name](const Field& field) {
        return name.compare(QLatin1StringView(field.name.data(), static_cast<qsizetype>(field.name.size())),
                            Qt::CaseInsensitive)
            == 0;
    });
    return found == kAll.end() ? nullptr : &*found;
}

double Read(const WeatherRecord& record, const Field& field)
{
    switch (field.type) {
    case Type::DateTime: return field.dateTime ? record.*field.dateTime : 0.0;
    case Type::Integer: return record.*field.integer;
    case Type::Single: return static_cast<double>(record.*field.single);
    }
    return 0.0;
}

QVariant Value(const WeatherRecord& record, const Field& field)
{
    switch (field.type) {
    case Type::DateTime: return Read(record, field);
    case Type::Integer: return record.*field.integer;
    case Type::Single: return record.*field.single;
    }
    return {};
}

} // namespace RecordFields
