#include "support/EnterRange.h"
#include "support/HistoryDatabase.h"
#include "support/WaitFor.h"

#include "texts/InterfaceLanguage.h"
#include "history/windows/GraphChartView.h"
#include "history/GraphLoad.h"
#include "history/windows/Grapsh.h"
#include "resources/ControlId.h"
#include "station/OleDate.h"
#include "station/ValueText.h"

#include <QComboBox>
#include <QDateTimeAxis>
#include <QFile>
#include <QImageReader>
#include <QLegend>
#include <QLegendMarker>
#include <QLineSeries>
#include <QPushButton>
#include <QValueAxis>

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {

// Computed when first used: date-time helpers are not ready during static start-up.
double Start()
{
    return HistoryDatabase::At(2026, 6, 1, 0, 0, 0);
}
double End()
{
    return HistoryDatabase::At(2026, 6, 2, 0, 0, 0);
}

InterfaceTexts English()
{
    InterfaceTexts texts;
    EXPECT_TRUE(texts.Load(InterfaceLanguage::kEnglish));
    return texts;
}

class GrapshTest : public testing::Test {
protected:
    void Open(int temperature = 0, int pressure = 0, int wind = 0)
    {
        StationData block;
        block.Params.InTempUnit = temperature;
        block.Params.PressureUnit = pressure;
        block.Params.WindUnit = wind;
        block.Params.LightUnit = 1;
        m_dialog = std::make_unique<Grapsh>(Grapsh::Services{English(), m_database.Boxes(), m_database.DataDirectory()},
                                            block);
        m_dialog->resize(1000, 700);
        m_dialog->show(); // laid out as on the screen (offscreen)
    }

    // Plots and waits until the lines are shown.
    void Plot(GraphQuantity quantity, double from = Start(), double to = End())
    {
        Search(quantity, from, to);
        ASSERT_TRUE(WaitFor([this] { return !m_dialog->Loading(); }));
    }

    void Search(GraphQuantity quantity, double from = Start(), double to = End())
    {
        EnterRange(m_dialog.get(), from, to);
        FindControl<QComboBox>(m_dialog.get(), Grapsh::Quantity)->setCurrentIndex(static_cast<int>(quantity));
        FindControl<QPushButton>(m_dialog.get(), Grapsh::SearchButton)->click();
    }

    GraphChartView& Chart() const { return m_dialog->Chart(); }
    QValueAxis& Left() const { return Chart().LeftAxis(); }
    int Points(int line) const { return static_cast<int>(Chart().Series(line).count()); }
    // The marks on the value axis, however they are placed.
    int LeftTicks() const
    {
        if (Left().tickType() != QValueAxis::TicksDynamic)
            return Left().tickCount();
        const double first = std::ceil((Left().min() - Left().tickAnchor()) / Left().tickInterval());
        const double last = std::floor((Left().max() - Left().tickAnchor()) / Left().tickInterval());
        return static_cast<int>(last - first) + 1;
    }
    bool InLegend(int line) const
    {
        return Chart().chart()->legend()->markers(&Chart().Series(line)).first()->isVisible();
    }

    HistoryDatabase m_database;
    std::unique_ptr<Grapsh> m_dialog;
};

TEST_F(GrapshTest, OpensWithTheQuantitiesAndAnEmptyChart)
{
    Open();
    const auto* quantities = FindControl<QComboBox>(m_dialog.get(), Grapsh::Quantity);
    QStringList items;
    for (int i = 0; i < quantities->count(); ++i)
        items.append(quantities->itemText(i));
    EXPECT_EQ(items, (QStringList{"Temperature", "Humidity", "Pressure", "Wind Speed", "Rainfall", "Light", "UVI"}));
    EXPECT_EQ(quantities->currentIndex(), 0);
    EXPECT_EQ(m_dialog->windowTitle(), QStringLiteral("Graph"));
    EXPECT_EQ(m_dialog->minimumSize(), QSize(800, 500));
    for (int line = 0; line < kGraphSeriesCount; ++line) {
        EXPECT_EQ(Points(line), 0);
        EXPECT_EQ(Chart().Series(line).pen().width(), 2);
    }
    EXPECT_EQ(Chart().Series(0).pen().color(), QColor(Qt::red));
    EXPECT_EQ(Chart().Series(1).pen().color(), QColor(0, 255, 0));
    EXPECT_EQ(Chart().Series(2).pen().color(), QColor(0, 128, 255));
    EXPECT_EQ(Chart().Series(3).pen().color(), QColor(255, 128, 0));
    EXPECT_EQ(Chart().BottomAxis().format(), QStringLiteral("yyyy-MM-dd hh:mm:ss"));
}

TEST_F(GrapshTest, TemperatureWithoutRecordsGetsTheUsualRangeAndTitles)
{
    Open();
    Plot(GraphQuantity::Temperature);
    EXPECT_EQ(Left().min(), -25.0);
    EXPECT_EQ(Left().max(), 45.0);
    EXPECT_EQ(Left().titleText(), QStringLiteral(" (°C )"));
    EXPECT_EQ(Chart().chart()->title(), QStringLiteral("Outdoor Temperature"));
    EXPECT_EQ(Chart().Series(0).name(), QStringLiteral("Outdoor Temperature"));
    EXPECT_EQ(Chart().Series(3).name(), QStringLiteral("WindChill"));
    EXPECT_TRUE(Chart().chart()->legend()->isVisible());
    EXPECT_TRUE(InLegend(2) && InLegend(3));
    EXPECT_EQ(Chart().BottomAxis().min(), OleDate::ToQDateTime(Start()));
    EXPECT_EQ(Chart().BottomAxis().max(), OleDate::ToQDateTime(End()));
}

TEST_F(GrapshTest, TemperaturePointsInFahrenheitAtShownPrecision)
{
    std::vector<WeatherRecord> records;
    for (int i = 1; i <= 4; ++i) {
        auto record = HistoryDatabase::RecordAt(Start() + i / 24.0, i);
        record.OutTemp = 21.25F + static_cast<float>(i);
        record.InTemp = 65535.0F; // missing values are left out of their line only
        records.push_back(record);
    }
    m_database.Add(records);
    Open(1);
    Plot(GraphQuantity::Temperature);
    ASSERT_EQ(Points(0), 4);
    EXPECT_EQ(Points(2), 0);
    EXPECT_EQ(Points(1), 4);
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(Chart().Series(0).at(i).y(),
                  TemperatureText(records[static_cast<std::size_t>(i)].OutTemp, 1, ValueTextFlags::Number).toDouble());
    // The range spans every column with values and the usual extremes of the empty one, in °F.
    EXPECT_DOUBLE_EQ(Left().min(), (-20.0 - 5.0) * 1.8 + 32.0);
    EXPECT_DOUBLE_EQ(Left().max(), (40.0 + 5.0) * 1.8 + 32.0);
    EXPECT_EQ(Left().titleText(), QStringLiteral(" (°F )"));
}

TEST_F(GrapshTest, PressureInMillimetresHasWholeEnds)
{
    Open(0, 2);
    Plot(GraphQuantity::Pressure);
    EXPECT_EQ(Left().min(), 675.0);
    EXPECT_EQ(Left().max(), 825.0);
    EXPECT_EQ(Left().titleText(), QStringLiteral(" (mmhg)"));
    EXPECT_FALSE(InLegend(2) || InLegend(3));
}

TEST_F(GrapshTest, WindAxisNeverBelowZeroAndBeaufortFixed)
{
    std::vector<WeatherRecord> records{HistoryDatabase::RecordAt(Start() + 0.1, 5),
                                       HistoryDatabase::RecordAt(Start() + 0.2, 72)}; // 0.5 and 7.2 m/s
    records[1].Gust = 40.0F;                                                          // gusts do not widen the range
    m_database.Add(records);
    Open();
    Plot(GraphQuantity::WindSpeed);
    EXPECT_EQ(Left().min(), 0.0);
    EXPECT_FLOAT_EQ(static_cast<float>(Left().max()), 17.2F);
    EXPECT_EQ(Points(0), 2);
    EXPECT_EQ(Points(1), 2);

    Open(0, 0, 4);
    Plot(GraphQuantity::WindSpeed);
    EXPECT_EQ(Left().min(), 0.0);
    EXPECT_EQ(Left().max(), 12.0);
    EXPECT_EQ(Left().titleText(), QStringLiteral(" (bft)"));
}

TEST_F(GrapshTest, SingleLineQuantitiesHideTheLegend)
{
    m_database.Add(HistoryDatabase::Minutes(Start() + 0.01, 30));
    Open();
    for (auto quantity : {GraphQuantity::Rainfall, GraphQuantity::Light, GraphQuantity::UVI}) {
        Plot(quantity);
        EXPECT_FALSE(Chart().chart()->legend()->isVisible());
        EXPECT_EQ(Points(0), 30);
        EXPECT_EQ(Points(1) + Points(2) + Points(3), 0);
        EXPECT_EQ(Chart().Series(1).name(), QStringLiteral(" "));
    }
    EXPECT_EQ(Left().min(), 0.0);
    EXPECT_EQ(Left().max(), 15.0);
    // Lines 2 and 3 keep the titles of the last temperature plot.
    Plot(GraphQuantity::Temperature);
    Plot(GraphQuantity::Light);
    EXPECT_EQ(Chart().Series(2).name(), QStringLiteral("Indoor Temperature"));
    EXPECT_EQ(Left().titleText(), QStringLiteral(" (lux)"));
}

TEST_F(GrapshTest, TimeErrorLeavesThePlotAsItWas)
{
    m_database.Add(HistoryDatabase::Minutes(Start() + 0.01, 30));
    Open();
    Plot(GraphQuantity::Rainfall);
    Plot(GraphQuantity::Humidity, End(), End() - 1.0 / 86400.0);
    const auto boxes = m_database.Boxes().Take();
    ASSERT_EQ(boxes.size(), 1);
    EXPECT_EQ(boxes[0].text, QStringLiteral("Time Error"));
    EXPECT_EQ(Points(0), 30);
    EXPECT_EQ(Chart().chart()->title(), QStringLiteral("Rainfall"));
    EXPECT_TRUE(Chart().chart()->legend()->isVisible()); // shown before the range was checked
}

TEST_F(GrapshTest, ASearchMadeWhileAnotherIsReadShowsOnlyTheLast)
{
    m_database.Add(HistoryDatabase::Minutes(Start() + 1e-4, 6000));
    Open();
    Search(GraphQuantity::Humidity, Start(), Start() + 5.0);
    Plot(GraphQuantity::Rainfall, Start(), Start() + 5.0);
    // The earlier load was joined when the second search began: whatever it
    // posted is in the queue now and must not reach the chart.
    QCoreApplication::sendPostedEvents();
    EXPECT_EQ(Chart().chart()->title(), QStringLiteral("Rainfall"));
    EXPECT_EQ(Chart().AllPoints(0).size(), 6000U);
    EXPECT_TRUE(m_database.Boxes().Take().isEmpty());
}

// Three days of one-minute records as a station sends them: the rain counter
// creeping up by tenths, daylight rising to 100,000 lux and falling, and now
// and then a second record with the same time (a clock set back).
std::vector<WeatherRecord> DaysOfRainAndDaylight()
{
    constexpr int kMinutes = 3 * 24 * 60;
    constexpr int kMinutesPerDay = 24 * 60;
    std::vector<WeatherRecord> records;
    for (int minute = 1; minute <= kMinutes; ++minute) {
        auto record = HistoryDatabase::RecordAt(OleDate::AddSeconds(Start(), 60.0 * minute), minute);
        record.RainTotals = 0.1F * static_cast<float>(minute / 2000);
        const double dayShare = static_cast<double>(minute % kMinutesPerDay) / kMinutesPerDay;
        record.Light = static_cast<float>(std::max(0.0, -100000.0 * std::cos(2.0 * std::numbers::pi * dayShare)));
        records.push_back(record);
        if (minute % 500 == 250) {
            record.OutTemp += 0.5F;
            records.push_back(record);
        }
    }
    return records;
}

TEST_F(GrapshTest, AQuantityAfterAnotherGetsAValueAxisMarkedForItsOwnRange)
{
    // Light after rain: a step of tenths over 100,000 lux would be millions of marks.
    const auto records = DaysOfRainAndDaylight();
    m_database.Add(records);
    Open();
    const double to = Start() + 3.0;
    Plot(GraphQuantity::Rainfall, Start(), to);
    EXPECT_DOUBLE_EQ(Left().max(), 0.2);
    Plot(GraphQuantity::Light, Start(), to);
    EXPECT_EQ(Chart().AllPoints(0).size(), records.size());
    EXPECT_EQ(Left().min(), 0.0);
    EXPECT_EQ(Left().max(), 100000.0);
    EXPECT_EQ(Left().tickInterval(), 20000.0);

    for (int before = 0; before < kGraphQuantityCount; ++before) {
        for (int after = 0; after < kGraphQuantityCount; ++after) {
            SCOPED_TRACE(testing::Message() << "quantity " << before << " then " << after);
            Plot(static_cast<GraphQuantity>(before), Start(), to);
            Plot(static_cast<GraphQuantity>(after), Start(), to);
            EXPECT_GE(LeftTicks(), 2);
            EXPECT_LE(LeftTicks(), 12);
        }
    }
    EXPECT_TRUE(m_database.Boxes().Take().isEmpty());
}

// Holds the database locked, as another program's long write would.
class DatabaseLock {
public:
    explicit DatabaseLock(const QString& path)
    {
        EXPECT_EQ(sqlite3_open(path.toUtf8().constData(), &m_connection), SQLITE_OK);
        EXPECT_EQ(
            sqlite3_exec(m_connection, "PRAGMA locking_mode=EXCLUSIVE; BEGIN EXCLUSIVE;", nullptr, nullptr, nullptr),
            SQLITE_OK);
    }
    ~DatabaseLock() { sqlite3_close(m_connection); }
    DatabaseLock(const DatabaseLock&) = delete;
    DatabaseLock& operator=(const DatabaseLock&) = delete;

private:
    sqlite3* m_connection = nullptr;
};

TEST_F(GrapshTest, ASearchLeavesAnEarlierReadingToStopOnItsOwn)
{
    m_database.Add(HistoryDatabase::Minutes(Start() + 0.01, 30));
    Open();
    {
        const DatabaseLock lock(m_database.Path());
        Search(GraphQuantity::Temperature); // its reading waits for the lock
        Search(GraphQuantity::Light);
        // The window did not wait for the first reading to give up: both are going on.
        EXPECT_EQ(m_dialog->findChildren<GraphLoad*>().size(), 2);
    }
    ASSERT_TRUE(WaitFor([this] { return !m_dialog->Loading(); }));
    EXPECT_EQ(Chart().chart()->title(), QStringLiteral("Light"));
    EXPECT_EQ(Points(0), 30);
    EXPECT_TRUE(m_database.Boxes().Take().isEmpty());
}

TEST_F(GrapshTest, AnUnreadableDatabaseIsReportedWhenTheReadingEnds)
{
    QFile garbage(m_database.Path());
    ASSERT_TRUE(garbage.open(QIODevice::WriteOnly));
    garbage.write(QByteArray(4096, 'x'));
    garbage.close();
    Open();
    Plot(GraphQuantity::Temperature);
    EXPECT_EQ(m_database.Boxes().Take().size(), 1);
    EXPECT_EQ(Points(0), 0);
    EXPECT_EQ(Chart().chart()->title(), QStringLiteral("Outdoor Temperature"));
}

TEST_F(GrapshTest, LongRangesAreDrawnReducedButKeptWhole)
{
    m_database.Add(HistoryDatabase::Minutes(Start() + 1e-4, 6000));
    Open();
    m_dialog->resize(800, 500);
    Plot(GraphQuantity::Humidity, Start(), Start() + 5.0);
    EXPECT_EQ(Chart().AllPoints(1).size(), 6000U);
    EXPECT_LE(Points(1), 4 * Chart().width());
    EXPECT_LT(Points(1), 6000);
}

TEST_F(GrapshTest, ExportWritesADecodableJpegAlsoOfAnEmptyChart)
{
    Open();
    const QString path = m_database.FilePath(QStringLiteral("chart.jpeg"));
    m_dialog->ExportTo(path);
    EXPECT_EQ(m_database.Boxes().Take().first().text, QStringLiteral("Export succeeded"));
    QImageReader reader(path);
    EXPECT_EQ(reader.format(), QByteArray("jpeg"));
    const QImage image = reader.read();
    EXPECT_EQ(image.size(), Chart().size());
}

TEST_F(GrapshTest, FailedImageExportIsReportedAndLeavesNoFile)
{
    Open();
    const QString path = m_database.FilePath(QStringLiteral("missing/chart.jpeg"));
    m_dialog->ExportTo(path);
    const auto boxes = m_database.Boxes().Take();
    ASSERT_EQ(boxes.size(), 1);
    EXPECT_EQ(boxes[0].icon, BoxIcon::Error);
    EXPECT_FALSE(QFile::exists(path));
}

} // namespace
