#pragma once

#include "store/DatabaseNames.h"
#include "store/RecordFields.h"
#include "store/SqlText.h"

#include <string>

// Pieces of the statements on Records that the store and the range pager
// share. Time bounds are always the parameters :from and :to.
namespace RecordsSql {

inline std::string FromRecords()
{
    return " FROM " + SqlText::Quoted(DatabaseNames::kRecords) + " WHERE ";
}

// from < Time <= to: every range of the windows excludes its start.
inline std::string RangeCondition()
{
    const std::string time = SqlText::Quoted(RecordFields::Time);
    return time + " > :from AND " + time + " <= :to";
}

// Rows of one time keep the order they were stored in.
inline std::string OrderByTime()
{
    return " ORDER BY " + SqlText::Quoted(RecordFields::Time) + ", rowid";
}

} // namespace RecordsSql
