#include "station/EntryNumber.h"

#include <algorithm>
#include <limits>

namespace {

// The sign and digits the text starts with (with a decimal part when asked).
QString NumberPrefix(const QString& text, bool withDecimals)
{
    const QString trimmed = text.trimmed();
    qsizetype end = 0;
    if (end < trimmed.size() && (trimmed[end] == u'-' || trimmed[end] == u'+'))
        ++end;
    const auto digitsFrom = [&trimmed](qsizetype at) {
        while (at < trimmed.size() && trimmed[at] >= u'0' && trimmed[at] <= u'9')
            ++at;
        return at;
    };
    end = digitsFrom(end);
    if (withDecimals && end < trimmed.size() && trimmed[end] == u'.')
        end = digitsFrom(end + 1);
    return trimmed.left(end);
}

} // namespace

double LeadingNumber(const QString& text)
{
    bool ok = false;
    const double value = NumberPrefix(text, true).toDouble(&ok);
    return ok ? value : 0.0;
}

int LeadingWholeNumber(const QString& text)
{
    bool ok = false;
    const double value = NumberPrefix(text, false).toDouble(&ok);
    if (!ok)
        return 0;
    return static_cast<int>(std::clamp(value, static_cast<double>(std::numeric_limits<int>::min()),
                                       static_cast<double>(std::numeric_limits<int>::max())));
}

std::optional<double> PlainDecimalNumber(const QString& text)
{
    const QString trimmed = text.trimmed();
    const QString number = NumberPrefix(trimmed, true);
    const bool hasDigit = std::any_of(number.begin(), number.end(), [](QChar c) { return c.isDigit(); });
    if (number.size() != trimmed.size() || !hasDigit)
        return std::nullopt;
    bool ok = false;
    const double value = number.toDouble(&ok);
    return ok ? std::optional<double>(value) : std::nullopt;
}
