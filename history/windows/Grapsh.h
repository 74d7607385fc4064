#pragma once

#include "texts/InterfaceTexts.h"
#include "history/GraphLoad.h"
#include "history/windows/HistoryRangePickers.h"
#include "station/StationData.h"

#include <QDialog>

#include <optional>

class GraphChartView;
class MessageBoxes;
class QComboBox;

// The graph window: plots the stored records of one quantity over a time
// range as up to four lines, with the value axis scaled and titled for the
// console's units, and saves the chart as a JPEG image. The main frame
// makes one for each showing.
class Grapsh : public QDialog {
    Q_OBJECT

public:
    static constexpr int kDialogId = 321;
    enum ControlId : int {
        ChartControl = 1220,
        StartDate = HistoryRangePickers::kStartDate,
        StartTime = HistoryRangePickers::kStartTime,
        EndDate = HistoryRangePickers::kEndDate,
        EndTime = HistoryRangePickers::kEndTime,
        StartLabel = 1224,
        EndLabel = 1225,
        Quantity = 1222,
        SearchButton = 1221,
        ExportButton = 1230,
        CancelButton = 1229,
        GroupBox = 1223,
    };
    static constexpr QSize kMinimumSize{800, 500};

    struct Services {
        InterfaceTexts texts;
        MessageBoxes& boxes;
        QString dataDirectory;
    };

    // block: the document's station data; only its units are read.
    Grapsh(Services services, const StationData& block, QWidget* parent = nullptr);

    // Saves the chart to the file (the export command after its file dialog).
    void ExportTo(const QString& path);

    GraphChartView& Chart() const { return *m_chart; }
    // Whether the lines of the last search are still being read.
    bool Loading() const;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void BuildControls();
    // Below the range and the buttons, with margins all round.
    void PlaceChart();
    void SetTexts();
    void OnSearch();
    void OnExport();
    // Starts reading the lines of the range; they are shown when read.
    void Plot(double from, double to);
    void Show(GraphQuantity quantity, const GraphQuantityPlan& plan, std::optional<GraphSeries> series,
              DrawnLines drawn);

    Services m_services;
    StationData m_block;

    std::optional<HistoryRangePickers> m_range;
    QComboBox* m_quantity = nullptr;
    GraphChartView* m_chart = nullptr;
    GraphLoad* m_load = nullptr; // the latest search's; the dialog owns every load as its child
};
