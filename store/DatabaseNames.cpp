#include "store/DatabaseNames.h"

namespace DatabaseNames::Records {

std::optional<std::string_view> Find(const QString& name)
{
    for (const Column& column : kAll) {
        if (name.compare(QLatin1String(column.name.data(), static_cast<qsizetype>(column.name.size())),
                         Qt::CaseInsensitive)
            == 0)
            return column.name;
    }
    return std::nullopt;
}

} // namespace DatabaseNames::Records
