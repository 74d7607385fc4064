#include "store/RecordRowReader.h"

#include "store/SqliteStatement.h"

#include <cstdint>

RecordRowReader::RecordRowReader(const SqliteStatement& row, bool everyField)
{
    for (std::size_t i = 0; i < RecordFields::kAll.size(); ++i) {
        const RecordFields::Field& field = RecordFields::kAll[i];
        if (!field.readBack)
            m_columns[i] = -1;
        else if (everyField || field.name == RecordFields::Time)
            m_columns[i] = row.RequiredColumnIndex(field.name);
        else
            m_columns[i] = row.ColumnIndex(field.name);
    }
}

void RecordRowReader::Read(const SqliteStatement& row, WeatherRecord& record) const
{
    for (std::size_t i = 0; i < RecordFields::kAll.size(); ++i) {
        const int column = m_columns[i];
        if (column < 0)
            continue;
        const RecordFields::Field& field = RecordFields::kAll[i];
        switch (field.type) {
        case RecordFields::Type::DateTime: record.*field.dateTime = row.Double(column); break;
        case RecordFields::Type::Integer: record.*field.integer = static_cast<std::int32_t>(row.Integer(column)); break;
        case RecordFields::Type::Single: record.*field.single = static_cast<float>(row.Double(column)); break;
        }
    }
}
