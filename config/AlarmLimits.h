#pragma once

#include "station/AlarmLimitRules.h"

#include <QString>

#include <map>
#include <optional>
#include <span>

// One limit edit of the alarm dialog and the limit behind it.
struct AlarmLimitField {
    int editId;
    int unitLabelId; // 0: the label has no id
    AlarmLimitId limit;
};
std::span<const AlarmLimitField> AlarmLimitFields();

// Edit id to the text in it.
using LimitTexts = std::map<int, QString>;

// The limits of the block as the edits show them, in the block's display units.
LimitTexts AlarmLimitTexts(const StationData& block);

// The limits whose entry differs from the text shown on opening, as the
// console will keep them; an entry left as shown is no change at all.
std::map<AlarmLimitId, double> ChangedAlarmLimits(const LimitTexts& shown, const LimitTexts& entered,
                                                  const StationData& read);

// The first group with an entry outside its range: the edit, and the group's bounds as shown.
struct AlarmRangeError {
    int editId;
    LimitKind kind;
    QString lowest;
    QString highest;
};
std::optional<AlarmRangeError> FirstAlarmRangeError(const LimitTexts& texts, const StationData& block);
