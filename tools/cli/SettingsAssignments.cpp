#include "tools/cli/SettingsAssignments.h"

#include "station/AlarmSwitchNames.h"

#include "station/AlarmLimitRules.h"
#include "station/EntryNumber.h"
#include "station/Units.h"
#include "texts/InterfaceTexts.h"
#include "texts/TextId.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace {

// The settings dialog's lists.
constexpr int kHighestMinuteInterval = 240;
constexpr std::array<int, 3> kSecondIntervals = {16, 32, 48};
constexpr int kIntervalInSeconds = 1;

std::optional<bool> Switch(const QString& value)
{
    if (value == QLatin1StringView("1") || value == QLatin1StringView("true") || value == QLatin1StringView("on"))
        return true;
    if (value == QLatin1StringView("0") || value == QLatin1StringView("false") || value == QLatin1StringView("off"))
        return false;
    return std::nullopt;
}

QString RangeRefusal(const QString& assignment, const QString& lowest, const QString& highest)
{
    return assignment + QStringLiteral(": range of values: ") + lowest + QStringLiteral(" to ") + highest;
}

// A whole number within lowest..highest; otherwise refusal tells why.
std::optional<int> Whole(const QString& assignment, const QString& value, int lowest, int highest, QString& refusal)
{
    bool isNumber = false;
    const int number = value.toInt(&isNumber);
    if (isNumber && number >= lowest && number <= highest)
        return number;
    refusal = RangeRefusal(assignment, QString::number(lowest), QString::number(highest));
    return std::nullopt;
}

// The block an alarm limit in base units is checked and converted with, as
// the alarm dialog does for a console showing those units.
StationData BaseUnitBlock()
{
    StationData block;
    block.Params.InTempUnit = UnitCode::Celsius;
    block.Params.PressureUnit = UnitCode::Hectopascal;
    block.Params.WindUnit = UnitCode::MetresPerSecond;
    block.Params.RainUnit = UnitCode::Millimetre;
    block.Params.LightUnit = UnitCode::Lux;
    return block;
}

bool ParseAlarmLimit(AlarmLimitId id, const QString& assignment, const QString& value, ConsoleChanges& changes,
                     QString& refusal)
{
    const AlarmLimit& limit = AlarmLimitOf(id);
    const StationData base = BaseUnitBlock();
    const AlarmRange range = AlarmRangeOf(limit.kind, base);
    // One reading of the value serves the check and the limit written.
    const std::optional<double> number = PlainDecimalNumber(value);
    const bool hasDigit = std::any_of(value.begin(), value.end(), [](QChar c) { return c.isDigit(); });
    if (!number && hasDigit) {
        refusal = assignment + QStringLiteral(": not a plain decimal number such as 12.5 (no exponent, hex or text)");
        return false;
    }
    if (number && limit.kind == LimitKind::Humidity && *number != std::trunc(*number)) {
        refusal = assignment + QStringLiteral(": a humidity limit is a whole percent");
        return false;
    }
    if (!number || !AlarmNumberInRange(*number, range)) {
        refusal = RangeRefusal(assignment, range.lowestText, range.highestText);
        return false;
    }
    changes.alarms.limits[id] = AlarmLimitFromNumber(limit, *number, base);
    return true;
}

bool ParseSwitch(const QString& name, const QString& assignment, const QString& value, ConsoleChanges& changes,
                 QString& refusal)
{
    const std::optional<bool> on = Switch(value);
    if (!on) {
        refusal = assignment + QStringLiteral(": the value is true or false (1 or 0, on or off)");
        return false;
    }
    if (name == QLatin1StringView("AlarmTimeOn")) {
        changes.alarms.AlarmTimeOn = *on;
        return true;
    }
    for (const NamedAlarmSwitch& alarm : kAlarmSwitchNames)
        if (name == QLatin1StringView(alarm.name))
            changes.alarms.switches.push_back({alarm.flag, *on});
    return true;
}

bool IsSwitchName(const QString& name)
{
    if (name == QLatin1StringView("AlarmTimeOn"))
        return true;
    for (const NamedAlarmSwitch& alarm : kAlarmSwitchNames)
        if (name == QLatin1StringView(alarm.name))
            return true;
    return false;
}

// The whole-number settings: where each goes, and its range.
struct WholeSetting {
    const char* name;
    int lowest;
    int highest;
    std::optional<std::int32_t>& (*target)(ConsoleChanges&);
};

const std::array kWholeSettings
    = {WholeSetting{"TimeZone", -12, 12, [](ConsoleChanges& c) -> auto& {return c.settings.TimeZone;
} // namespace
}
, WholeSetting{"RainSeasonStart", 1, 12, [](ConsoleChanges& c) -> auto& {return c.settings.RainSeasonStart;
}
}
, WholeSetting{"LcdContrast", 23, 31, [](ConsoleChanges& c) -> auto& {return c.settings.LcdContrast;
}
}
, WholeSetting{"IntervalUnit", 0, 1, [](ConsoleChanges& c) -> auto& {return c.settings.IntervalUnit;
}
}
,
    // Minutes or seconds: the pair is checked once the console's unit is known.
    WholeSetting{"IntervalValue", 1, kHighestMinuteInterval,
                 [](ConsoleChanges& c) -> auto& {return c.settings.IntervalValue;
}
}
, WholeSetting{"AlarmHour", 0, 23, [](ConsoleChanges& c) -> auto& {return c.alarms.AlarmHour;
}
}
, WholeSetting{"AlarmMinute", 0, 59, [](ConsoleChanges& c) -> auto& {return c.alarms.AlarmMinute;
}
}
,
}
;

bool ParseAssignment(const QString& assignment, ConsoleChanges& changes, QString& refusal)
{
    const qsizetype equals = assignment.indexOf(u'=');
    if (equals <= 0) {
        refusal = assignment + QStringLiteral(": not NAME=VALUE");
        return false;
    }
    const QString name = assignment.left(equals);
    const QString value = assignment.mid(equals + 1).trimmed();
    for (const WholeSetting& setting : kWholeSettings) {
        if (name != QLatin1StringView(setting.name))
            continue;
        const auto number = Whole(assignment, value, setting.lowest, setting.highest, refusal);
        if (number)
            setting.target(changes) = *number;
        return number.has_value();
    }
    if (const auto choice = SettingChoiceNamed(name)) {
        const auto item = Whole(assignment, value, 0, static_cast<int>(BitsOf(*choice).itemBits.size()) - 1, refusal);
        if (item)
            changes.settings.choices[*choice] = *item;
        return item.has_value();
    }
    if (const auto limit = AlarmLimitNamed(name))
        return ParseAlarmLimit(*limit, assignment, value, changes, refusal);
    if (IsSwitchName(name))
        return ParseSwitch(name, assignment, value, changes, refusal);
    refusal = assignment + QStringLiteral(": no setting is named ") + name;
    return false;
}

} // namespace

bool ConsoleChanges::ChangeSettings() const
{
    return !settings.choices.empty() || settings.TimeZone || settings.RainSeasonStart || settings.LcdContrast
        || settings.IntervalValue || settings.IntervalUnit;
}

bool ConsoleChanges::ChangeAlarms() const
{
    return !alarms.limits.empty() || !alarms.switches.empty() || alarms.AlarmHour || alarms.AlarmMinute
        || alarms.AlarmTimeOn;
}

std::optional<ConsoleChanges> ParseAssignments(const QStringList& assignments, QString& refusal)
{
    ConsoleChanges changes;
    for (const QString& assignment : assignments)
        if (!ParseAssignment(assignment, changes, refusal))
            return std::nullopt;
    return changes;
}

QString HighBelowLowRefusal(const ConsoleChanges& changes, const StationData& read)
{
    // Each limit as it will be once the changes are written: changed, or as read.
    StationData after = read;
    for (const auto& [id, value] : changes.alarms.limits) {
        const AlarmLimit& limit = AlarmLimitOf(id);
        WeatherRecord& limits = after.*limit.limits;
        if (limit.value != nullptr)
            limits.*limit.value = static_cast<float>(value);
        else
            limits.*limit.humidity = static_cast<std::int32_t>(value);
    }
    const auto valueOf = [&after](AlarmLimitId id) {
        const AlarmLimit& limit = AlarmLimitOf(id);
        const WeatherRecord& limits = after.*limit.limits;
        return limit.value != nullptr ? static_cast<double>(limits.*limit.value) : limits.*limit.humidity;
    };
    const std::optional<AlarmHighLowPair> below = FirstHighBelowLow(valueOf);
    if (!below)
        return {};
    // The alarm dialog's words, with the names and base units of the command line.
    StationData shown = BaseUnitBlock();
    shown.AlarmHigh = after.AlarmHigh;
    shown.AlarmLow = after.AlarmLow;
    const AlarmLimit& high = AlarmLimitOf(below->high);
    const AlarmLimit& low = AlarmLimitOf(below->low);
    InterfaceTexts english;
    english.Load(QStringLiteral("English"));
    return english.Text(TextId::HighBelowLow)
        .arg(QLatin1StringView(high.name), AlarmLimitText(high, shown), QLatin1StringView(low.name),
             AlarmLimitText(low, shown));
}

QString IntervalRefusal(const ConsoleChanges& changes, const StationData& read)
{
    if (!changes.settings.IntervalValue && !changes.settings.IntervalUnit)
        return {};
    const int value = changes.settings.IntervalValue.value_or(read.IntervalValue);
    const int unit = changes.settings.IntervalUnit.value_or(read.IntervalUnit);
    const QString interval = QStringLiteral("IntervalValue=%1 IntervalUnit=%2").arg(value).arg(unit);
    if (unit == kIntervalInSeconds) {
        if (std::ranges::find(kSecondIntervals, value) != kSecondIntervals.end())
            return {};
        return interval + QStringLiteral(": in seconds the interval is 16, 32 or 48");
    }
    if (value >= 1 && value <= kHighestMinuteInterval)
        return {};
    return RangeRefusal(interval, QStringLiteral("1"), QString::number(kHighestMinuteInterval));
}
