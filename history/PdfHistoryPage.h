#pragma once

#include <array>

// Geometry of an exported history page, in PDF points with the origin at the
// bottom left, as the page has always been laid out.
namespace PdfHistoryPage {

inline constexpr double kWidth = 1900.0;
inline constexpr double kHeight = 1500.0;
inline constexpr double kLineWidth = 0.5;
inline constexpr double kFontSize = 8.0;

inline constexpr double kLeft = 50.0;
inline constexpr double kRight = 1850.0;
inline constexpr double kBottom = 50.0;
inline constexpr double kTop = 1445.0;

// Horizontal lines every 15 points from the bottom up to the top, except the
// one that would split the 30-point header band.
inline constexpr double kBandHeight = 15.0;
inline constexpr int kBandCount = 93;
inline constexpr int kSkippedBand = 92;

inline constexpr std::array<double, 21> kInnerLines{90,   210,  250,  335,  425,  515,  610,  710,  810,  910, 970,
                                                    1030, 1085, 1170, 1260, 1370, 1490, 1600, 1690, 1740, 1790};
// Each column's text starts 5 points right of its cell's left line.
inline constexpr std::array<double, 21> kTextX{55,  95,   215,  255,  340,  430,  520,  615,  715,  815, 915,
                                               975, 1035, 1090, 1175, 1265, 1375, 1495, 1605, 1695, 1745};

inline constexpr double kHeaderFirstBaseline = 1433.0;
inline constexpr double kHeaderSecondBaseline = 1418.0;

inline constexpr int kRowsPerPage = 91;
// Baseline of the n-th row of a page, n counted from 1.
inline constexpr double RowBaseline(int n)
{
    return kHeaderSecondBaseline - kBandHeight * n;
}

} // namespace PdfHistoryPage
