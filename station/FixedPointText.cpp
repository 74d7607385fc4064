#include "station/FixedPointText.h"

#include <array>
#include <cmath>

namespace {

constexpr std::array<double, 4> kScales{1.0, 10.0, 100.0, 1000.0};
// Beyond this the scaled value no longer fits the integer digits below.
constexpr double kLargestScaled = 1e15;

} // namespace

QString FixedPointText(float value, int decimals)
{
    // A float has 24 significant bits, so scaling it by at most 1000 in
    // double precision is exact and the rounding below sees the true value.
    const double scaled = static_cast<double>(value) * kScales.at(static_cast<std::size_t>(decimals));
    if (!std::isfinite(scaled) || std::fabs(scaled) >= kLargestScaled)
        return QString::number(static_cast<double>(value), 'f', decimals);

    auto units = static_cast<unsigned long long>(std::llround(std::fabs(scaled)));
    std::array<char, 24> text{};
    auto position = text.size();
    for (int digit = 0; units != 0 || digit <= decimals; ++digit) {
        if (digit == decimals && decimals > 0)
            text[--position] = '.';
        text[--position] = static_cast<char>('0' + units % 10);
        units /= 10;
    }
    if (value < 0.0F)
        text[--position] = '-';
    return QString::fromLatin1(text.data() + position, static_cast<qsizetype>(text.size() - position));
}
