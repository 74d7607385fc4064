#include "history/windows/Grapsh.h"

#include "texts/TextId.h"
#include "widgets/DialogBoxes.h"
#include "history/windows/GraphChartView.h"
#include "history/GraphSeries.h"
#include "history/windows/HistoryControls.h"
#include "history/HistoryRange.h"
#include "resources/ControlId.h"
#include "store/DatabaseNames.h"

#include <QComboBox>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QGroupBox>
#include <QLineSeries>
#include <QPushButton>
#include <QResizeEvent>

namespace {

constexpr int kChartLeft = 10;
constexpr int kChartTop = 90;
constexpr int kChartRightMargin = 10;
constexpr int kChartBottomMargin = 10;

} // namespace

Grapsh::Grapsh(Services services, const StationData& block, QWidget* parent)
    : QDialog(parent)
    , m_services(std::move(services))
{
    CopyStationData(m_block, block);
    setObjectName(QStringLiteral("dialog%1").arg(kDialogId));
    setMinimumSize(kMinimumSize);
    resize(kMinimumSize);
    BuildControls();
    SetTexts();
    m_range->SetLastHour();
}

void Grapsh::BuildControls()
{
    using HistoryControls::Place;
    Place<QGroupBox>(this, GroupBox, {10, 4, 780, 80});
    m_range.emplace(this, StartLabel, EndLabel);
    m_quantity = Place<QComboBox>(this, Quantity, {355, 22, 170, 24});

    auto* search = HistoryControls::Button(this, SearchButton, {545, 21, 110, 26});
    auto* exportButton = HistoryControls::Button(this, ExportButton, {545, 51, 110, 26});
    auto* cancel = HistoryControls::Button(this, CancelButton, {670, 21, 110, 26});
    connect(search, &QPushButton::clicked, this, &Grapsh::OnSearch);
    connect(exportButton, &QPushButton::clicked, this, &Grapsh::OnExport);
    connect(cancel, &QPushButton::clicked, this, &Grapsh::reject);

    m_chart = Place<GraphChartView>(this, ChartControl, {});
    PlaceChart();
}

void Grapsh::SetTexts()
{
    namespace Text = TextId;
    const InterfaceTexts& texts = m_services.texts;
    setWindowTitle(texts.Text(Text::GraphCaption));
    m_range->SetTexts(texts);
    FindControl<QPushButton>(this, SearchButton)->setText(texts.Text(Text::Search));
    FindControl<QPushButton>(this, ExportButton)->setText(texts.Text(Text::ExportAsImage));
    FindControl<QPushButton>(this, CancelButton)->setText(texts.Text(TextId::Cancel));
    for (int quantity = 0; quantity < kGraphQuantityCount; ++quantity)
        m_quantity->addItem(GraphQuantityPlan::For(static_cast<GraphQuantity>(quantity), texts).itemText);
    m_quantity->setCurrentIndex(0);
}

void Grapsh::OnSearch()
{
    // The legend shows again even when the range turns out wrong.
    m_chart->SetLegendVisible(true);
    for (int line = 0; line < kGraphSeriesCount; ++line)
        m_chart->Series(line).setVisible(true);

    const auto range = m_range->Range();
    if (range.EndsBeforeStart()) {
        DialogBoxes::ReportError(m_services.boxes, m_services.texts.Text(TextId::TimeError));
        return;
    }
    Plot(range.from, range.to);
}

void Grapsh::Plot(double from, double to)
{
    const auto quantity = static_cast<GraphQuantity>(m_quantity->currentIndex());
    const auto plan = GraphQuantityPlan::For(quantity, m_services.texts);
    m_chart->ClearPoints(from, to);
    // A load still running for an earlier search stops on its own; its lines are never shown.
    if (m_load)
        m_load->Abandon();
    m_load = new GraphLoad(
        QDir(m_services.dataDirectory).filePath(QString::fromLatin1(DatabaseNames::kDatabaseFileName)),
        m_services.boxes, HistoryRange{from, to}, plan, m_block.Params, m_chart->PixelColumns(),
        [this, quantity, plan](std::optional<GraphSeries> series, DrawnLines drawn) {
            Show(quantity, plan, std::move(series), std::move(drawn));
        },
        this);
}

bool Grapsh::Loading() const
{
    return m_load && !m_load->Finished();
}

void Grapsh::Show(GraphQuantity quantity, const GraphQuantityPlan& plan, std::optional<GraphSeries> series,
                  DrawnLines drawn)
{
    // Without data the chart still gets its titles and the usual axis range.
    if (!series)
        series.emplace();

    const auto axis = GraphLeftAxis::For(quantity, m_block.Params,
                                         [&](const QString& column) { return series->ExtremesOf(column, plan); });
    m_chart->SetTitle(plan.chartTitle);
    for (int line = 0; line < kGraphSeriesCount; ++line) {
        const auto& title = plan.series[static_cast<std::size_t>(line)].title;
        if (title)
            m_chart->SetSeriesTitle(line, *title);
    }
    if (plan.lowerSeriesInLegend) {
        m_chart->SetSeriesInLegend(2, *plan.lowerSeriesInLegend);
        m_chart->SetSeriesInLegend(3, *plan.lowerSeriesInLegend);
    }
    m_chart->ShowLines(std::move(series->points), std::move(drawn), axis);
    m_chart->SetLegendVisible(axis.legendVisible);
}

void Grapsh::OnExport()
{
    QString path = QFileDialog::getSaveFileName(this, QString(), QString(), QStringLiteral("(*.jpeg)"));
    if (path.isEmpty())
        return;
    if (QFileInfo(path).suffix().isEmpty())
        path += QStringLiteral(".jpeg");
    ExportTo(path);
}

void Grapsh::ExportTo(const QString& path)
{
    QString error;
    if (m_chart->SaveJpeg(path, error))
        DialogBoxes::Inform(m_services.boxes, m_services.texts.Text(TextId::ExportSucceeded));
    else
        DialogBoxes::ReportError(m_services.boxes, m_services.texts.Text(TextId::Failure) + QLatin1Char('\n') + error);
}

void Grapsh::PlaceChart()
{
    m_chart->setGeometry(kChartLeft, kChartTop, width() - kChartLeft - kChartRightMargin,
                         height() - kChartTop - kChartBottomMargin);
}

void Grapsh::resizeEvent(QResizeEvent* event)
{
    PlaceChart();
    QDialog::resizeEvent(event);
}
