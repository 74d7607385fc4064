#include "display/DashboardLayout.h"

#include "display/DashboardGeometry.h"

#include "station/NoValue.h"
#include "station/Units.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>

using DashboardGeometry::Edges;
using DashboardGeometry::ToRect;
using Reading = DashboardValues::Reading;
using Column = DashboardValues::Column;

namespace {

// One reading's column on the dashboard: its "Current:"/"Max:"/"Min:" label and its value.
struct Cell {
    Column column;
    Edges label;
    Edges value;
    int boxRight = 0; // where the white box behind the value ends, when not at the value's right edge
};

struct Row {
    Reading reading;
    DashboardTexts::Entry label;
    Edges labelRect;
    bool rightAlignedColumnLabels;
    std::initializer_list<Cell> cells;
};

// Top to bottom, the left block first. Each rectangle as left, top, right, bottom.
const Row kRows[] = {
    {Reading::RelPressure,
     DashboardTexts::RelativePressure,
     {12, 27, 140, 45},
     false,
     {{Column::Current, {12, 48, 105, 63}, {20, 63, 105, 80}},
      {Column::Max, {115, 48, 210, 63}, {125, 63, 210, 80}},
      {Column::Min, {220, 48, 320, 63}, {230, 63, 320, 80}}}},
    {Reading::AbsPressure,
     DashboardTexts::AbsolutePressure,
     {12, 88, 140, 105},
     false,
     {{Column::Current, {12, 106, 105, 121}, {20, 121, 105, 140}},
      {Column::Max, {115, 106, 210, 121}, {125, 121, 210, 140}},
      {Column::Min, {220, 106, 320, 121}, {230, 121, 320, 140}}}},
    {Reading::InTemp,
     DashboardTexts::IndoorTemperature,
     {12, 178, 140, 200},
     false,
     {{Column::Current, {12, 200, 105, 215}, {20, 215, 105, 230}},
      {Column::Max, {115, 200, 210, 215}, {125, 215, 210, 230}},
      {Column::Min, {220, 200, 320, 215}, {230, 215, 320, 230}}}},
    {Reading::InHumi,
     DashboardTexts::IndoorHumidity,
     {12, 245, 170, 265},
     false,
     {{Column::Current, {12, 263, 105, 278}, {20, 278, 105, 298}},
      {Column::Max, {115, 263, 210, 278}, {125, 278, 210, 298}},
      {Column::Min, {220, 263, 320, 278}, {230, 278, 320, 298}}}},
    {Reading::OutTemp,
     DashboardTexts::OutdoorTemperature,
     {12, 318, 170, 335},
     false,
     {{Column::Current, {12, 340, 105, 355}, {20, 355, 105, 370}},
      {Column::Max, {115, 340, 210, 355}, {125, 355, 210, 370}},
      {Column::Min, {220, 340, 320, 355}, {230, 355, 320, 370}}}},
    {Reading::OutHumi,
     DashboardTexts::OutdoorHumidity,
     {12, 383, 170, 400},
     false,
     {{Column::Current, {12, 403, 105, 418}, {20, 418, 105, 435}},
      {Column::Max, {115, 403, 210, 418}, {125, 418, 210, 435}},
      {Column::Min, {220, 403, 320, 418}, {230, 418, 320, 435}}}},
    {Reading::DewPoint,
     DashboardTexts::DewPoint,
     {12, 472, 120, 595},
     false,
     {{Column::Current, {12, 494, 105, 509}, {20, 509, 105, 525}},
      {Column::Max, {115, 494, 210, 509}, {125, 509, 210, 525}},
      {Column::Min, {220, 494, 320, 509}, {230, 509, 320, 525}}}},
    {Reading::WindChill,
     DashboardTexts::WindChill,
     {12, 535, 140, 550},
     false,
     {{Column::Current, {12, 565, 105, 580}, {75, 565, 155, 580}},
      {Column::Min, {190, 565, 320, 580}, {235, 565, 325, 580}, 320}}},
    {Reading::Wind,
     DashboardTexts::WindSpeed,
     {340, 25, 460, 40},
     true,
     {{Column::Current, {335, 48, 393, 65}, {400, 48, 500, 65}},
      {Column::Max, {500, 48, 570, 65}, {580, 48, 680, 65}}}},
    {Reading::Gust,
     DashboardTexts::Gust,
     {340, 70, 460, 90},
     true,
     {{Column::Current, {335, 91, 393, 113}, {400, 91, 500, 113}},
      {Column::Max, {500, 91, 570, 113}, {580, 91, 680, 113}}}},
    {Reading::RainDay,
     DashboardTexts::DayRainfall,
     {340, 140, 500, 158},
     false,
     {{Column::Current, {340, 165, 460, 185}, {350, 180, 460, 200}},
      {Column::Max, {480, 165, 590, 185}, {490, 180, 590, 200}, 576}}},
    {Reading::RainWeek,
     DashboardTexts::WeekRainfall,
     {340, 207, 500, 221},
     false,
     {{Column::Current, {340, 240, 460, 265}, {350, 255, 460, 275}},
      {Column::Max, {480, 240, 590, 265}, {490, 255, 590, 275}, 576}}},
    {Reading::RainMonth,
     DashboardTexts::MonthRainfall,
     {340, 280, 500, 295},
     false,
     {{Column::Current, {340, 312, 460, 332}, {350, 325, 460, 345}},
      {Column::Max, {480, 312, 590, 332}, {490, 325, 590, 345}, 576}}},
    {Reading::RainYear,
     DashboardTexts::YearRainfall,
     {340, 350, 500, 375},
     false,
     {{Column::Current, {340, 382, 460, 402}, {350, 398, 460, 418}},
      {Column::Max, {480, 382, 590, 402}, {490, 398, 590, 418}, 576}}},
    {Reading::Light,
     DashboardTexts::Light,
     {340, 438, 440, 453},
     true,
     {{Column::Current, {335, 458, 393, 473}, {400, 458, 500, 473}},
      {Column::Max, {500, 458, 570, 473}, {575, 458, 675, 473}}}},
    {Reading::Uvi,
     DashboardTexts::Uvi,
     {340, 483, 440, 498},
     true,
     {{Column::Current, {335, 503, 393, 518}, {400, 503, 500, 518}},
      {Column::Max, {500, 503, 570, 518}, {575, 503, 675, 518}}}},
    {Reading::HeatIndex,
     DashboardTexts::HeatIndex,
     {340, 537, 440, 552},
     true,
     {{Column::Current, {335, 563, 393, 578}, {400, 563, 500, 578}},
      {Column::Max, {500, 563, 570, 578}, {575, 563, 675, 578}}}},
};

struct Header {
    DashboardTexts::Entry text;
    Edges rect;
};

const Header kHeaders[] = {
    {DashboardTexts::Pressure, {12, 5, 120, 20}},
    {DashboardTexts::IndoorAndOutdoor, {12, 153, 170, 170}},
    {DashboardTexts::DewPointWindChillHeatIndex, {12, 450, 290, 470}},
    {DashboardTexts::Wind, {340, 5, 440, 20}},
    {DashboardTexts::Rainfall, {340, 119, 440, 134}},
    {DashboardTexts::LightAndUvi, {340, 420, 440, 440}},
};

// The rain gauges' scale labels (full scale, half, zero) and scale steps in mm and inch.
struct RainScale {
    Edges full;
    Edges half;
    Edges zero;
    int stepMm;
    int stepInch;
};

const RainScale kRainScales[4] = {
    {{580, 148, 612, 163}, {580, 168, 612, 183}, {580, 188, 612, 203}, 40, 2},
    {{580, 221, 612, 246}, {580, 241, 612, 256}, {580, 261, 612, 376}, 100, 4},
    {{580, 294, 612, 309}, {580, 314, 612, 329}, {580, 334, 612, 349}, 200, 6},
    {{580, 363, 612, 378}, {580, 383, 612, 398}, {580, 403, 612, 418}, 300, 8},
};

constexpr Reading kRainReadings[4] = {Reading::RainDay, Reading::RainWeek, Reading::RainMonth, Reading::RainYear};

const QColor kHeaderColour = Qt::white;
constexpr Qt::Alignment kTopLeft = Qt::AlignLeft | Qt::AlignTop;
constexpr Qt::Alignment kTopRight = Qt::AlignRight | Qt::AlignTop;
constexpr Qt::Alignment kTopCentre = Qt::AlignHCenter | Qt::AlignTop;

// Interface texts mark mnemonics with "&"; drawn text shows "&&" as "&" and
// drops a single "&", as a label without a keyboard shortcut should.
QString WithoutMnemonics(const QString& text)
{
    QString shown;
    shown.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i] == u'&' && i + 1 < text.size())
            ++i;
        shown += text[i];
    }
    return shown;
}

// The number at the start of a displayed value text ("20.0 °C" gives 20.0);
// the no-value text gives fallback.
double ShownNumber(const QString& text, double fallback)
{
    bool ok = false;
    const double number = text.section(u' ', 0, 0).toDouble(&ok);
    return ok ? number : fallback;
}

bool LabelBesideValue(const Cell& cell)
{
    return cell.label.top == cell.value.top;
}

// The white box behind a value: a little room left of the text (clear of a
// column label that ends just before it), and from just below the column
// label above it to just below the value's descenders.
QRect ValueBox(const Cell& cell)
{
    constexpr int kLeftRoom = 4;
    constexpr int kHeight = 18;
    int left = cell.value.left - kLeftRoom;
    if (LabelBesideValue(cell) && cell.label.right <= cell.value.left)
        left = std::max(left, cell.label.right + 2);
    const int right = cell.boxRight != 0 ? cell.boxRight : cell.value.right;
    return QRect(left, cell.value.top + 1, right - left, kHeight);
}

// Labels and headers have nothing beside them up to the inner edge of their
// panel, except the rain labels, which stop short of the gauges' numbers.
int PanelRoomRight(Edges rect)
{
    constexpr int kLeftPanelsEnd = 318;
    constexpr int kRightPanelsEnd = 683;
    return rect.left < kLeftPanelsEnd ? kLeftPanelsEnd : kRightPanelsEnd;
}

int LabelRoomRight(const Row& row)
{
    constexpr int kRainLabelsEnd = 576;
    const bool rain = row.reading == Reading::RainDay || row.reading == Reading::RainWeek
        || row.reading == Reading::RainMonth || row.reading == Reading::RainYear;
    return rain ? kRainLabelsEnd : PanelRoomRight(row.labelRect);
}

// A column label whose rectangle runs on under its value ends where the value's box begins.
int ColumnLabelRoomRight(const Cell& cell)
{
    return LabelBesideValue(cell) && cell.label.right > cell.value.left ? ValueBox(cell).left() : 0;
}

int BarTop(double temperature, bool fahrenheit)
{
    const double top = fahrenheit ? (140.0 - temperature) * 1.67 + DashboardGeometry::kScaleTop
                                  : (60.0 - temperature) * 3.0 + DashboardGeometry::kScaleTop;
    return static_cast<int>(top);
}

void AddText(std::vector<DashboardText>& texts, Edges rect, DashboardFont font, Qt::Alignment alignment,
             const QString& text, QColor colour = Qt::black, int roomRight = 0)
{
    const QRect room = ToRect({rect.left, rect.top, roomRight != 0 ? roomRight : rect.right, rect.bottom});
    texts.push_back({ToRect(rect), room, font, alignment, colour, WithoutMnemonics(text)});
}

} // namespace

DashboardLayout::DashboardLayout(const StationData& data, const DashboardTexts& table) : values(data)
{
    placeTexts(table);
    placeThermometers(data.Params.InTempUnit == UnitCode::Fahrenheit);
    placeRainGauges(data.Params.RainUnit == UnitCode::Inch);
    placeWindArrow(data.Current.WindDirection);
}

// Values first, then field labels, white headers, column labels and captions.
void DashboardLayout::placeTexts(const DashboardTexts& table)
{
    auto columnText = [&table](Column column) -> QString {
        static constexpr DashboardTexts::Entry kNames[]
            = {DashboardTexts::Current, DashboardTexts::Max, DashboardTexts::Min};
        return table[kNames[static_cast<int>(column)]] + u':';
    };

    for (const Row& row : kRows)
        for (const Cell& cell : row.cells) {
            AddText(texts, cell.value, DashboardFont::Value, kTopLeft, values.text(row.reading, cell.column));
            valueBoxes.push_back(ValueBox(cell));
        }
    for (const Row& row : kRows)
        AddText(texts, row.labelRect, DashboardFont::Label, kTopLeft, table[row.label], Qt::black, LabelRoomRight(row));
    for (const Header& header : kHeaders)
        AddText(texts, header.rect, DashboardFont::Label, kTopLeft, table[header.text], kHeaderColour,
                PanelRoomRight(header.rect));
    for (const Row& row : kRows)
        for (const Cell& cell : row.cells)
            AddText(texts, cell.label, DashboardFont::Column, row.rightAlignedColumnLabels ? kTopRight : kTopLeft,
                    columnText(cell.column), Qt::black, ColumnLabelRoomRight(cell));
    AddText(texts, {690, 222, 890, 245}, DashboardFont::Caption, kTopCentre, table[DashboardTexts::Temperature]);
    AddText(texts, {715, 245, 800, 275}, DashboardFont::Caption, kTopLeft, table[DashboardTexts::Indoor]);
    AddText(texts, {805, 245, 890, 275}, DashboardFont::Caption, kTopLeft, table[DashboardTexts::Outdoor]);
}

// The thermometers show the temperatures as displayed; no reading sits at the bottom of the scale.
void DashboardLayout::placeThermometers(bool fahrenheit)
{
    constexpr double kEmptyThermometer = -40.0;
    indoorBarTop = BarTop(ShownNumber(values.text(Reading::InTemp, Column::Current), kEmptyThermometer), fahrenheit);
    outdoorBarTop = BarTop(ShownNumber(values.text(Reading::OutTemp, Column::Current), kEmptyThermometer), fahrenheit);
    for (int i = 0; i <= DashboardGeometry::kScaleTicks; ++i) {
        const QString number = QString::number(fahrenheit ? 140 - 9 * i : 60 - 5 * i);
        const int top = DashboardGeometry::kScaleTop - 7 + DashboardGeometry::kScaleStep * i;
        AddText(texts, {823, top, 840, 580}, DashboardFont::Scale, kTopRight, number);
        AddText(texts, {723, top, 740, 580}, DashboardFont::Scale, kTopRight, number);
    }
}

// Each gauge's full scale is the next step of its scale above the rain displayed.
void DashboardLayout::placeRainGauges(bool inches)
{
    for (std::size_t period = 0; period < rainGauges.size(); ++period) {
        const RainScale& scale = kRainScales[period];
        const int step = inches ? scale.stepInch : scale.stepMm;
        const double rain = ShownNumber(values.text(kRainReadings[period], Column::Current), 0.0);
        DashboardRainGauge& gauge = rainGauges[period];
        gauge.base = DashboardGeometry::kRainBases[period];
        gauge.fullScale = (static_cast<int>(rain / step) + 1) * step;
        gauge.barTop = static_cast<int>(gauge.base - DashboardGeometry::kRainGaugeHeight * rain / gauge.fullScale);
        AddText(texts, scale.full, DashboardFont::Scale, kTopRight, QString::number(gauge.fullScale));
        AddText(texts, scale.half, DashboardFont::Scale, kTopRight, QString::number(gauge.fullScale / 2));
        AddText(texts, scale.zero, DashboardFont::Scale, kTopRight, QStringLiteral("0"));
    }
}

// The tip points where the wind comes from: up for north, right for east.
void DashboardLayout::placeWindArrow(std::int32_t direction)
{
    if (IsNoValue(direction))
        return;
    constexpr double kPi = 3.14;
    auto point = [direction](int offsetDegrees, int radius) {
        const double angle = (direction + offsetDegrees) * kPi / 180.0;
        const QPoint centre = DashboardGeometry::kWindCentre;
        return QPoint(static_cast<int>(centre.x() + radius * std::cos(angle)),
                      static_cast<int>(centre.y() + radius * std::sin(angle)));
    };
    windArrow = std::array<QPoint, 4>{DashboardGeometry::kWindCentre, point(-70, DashboardGeometry::kArrowShoulder),
                                      point(-90, DashboardGeometry::kArrowLength),
                                      point(-110, DashboardGeometry::kArrowShoulder)};
}
