#pragma once

#include "texts/InterfaceTexts.h"
#include "history/HistoryHeaders.h"
#include "history/windows/HistoryRangePickers.h"
#include "history/HistoryUnitTexts.h"
#include "station/StationData.h"

#include <QDialog>

#include <functional>
#include <memory>
#include <optional>

class HistoryExportTask;
class HistoryTableModel;
class JobStarter;
class MessageBoxes;
class QLabel;
class QPushButton;
class QTableView;
struct HistoryExportResult;

// The history browser: lists the stored records of a time range, exports
// the list, and clears the database or the console's record memory.
// The main frame keeps one for its whole life and shows it with Run; every
// showing starts afresh with the units of the block it is given.
class History : public QDialog {
    Q_OBJECT

public:
    static constexpr int kDialogId = 320;
    enum ControlId : int {
        StartDate = HistoryRangePickers::kStartDate,
        StartTime = HistoryRangePickers::kStartTime,
        EndDate = HistoryRangePickers::kEndDate,
        EndTime = HistoryRangePickers::kEndTime,
        SearchButton = 1216,
        ExportButton = 1217,
        GroupBox = 1226,
        StartLabel = 1227,
        EndLabel = 1228,
        ClearDataButton = 1229,
        ClearMemoryButton = 1230,
        CancelButton = 1231,
        RecordList = 1211,
        RecordCount = 1232,
    };
    static constexpr QSize kMinimumSize{820, 500};

    struct Services {
        InterfaceTexts texts;
        MessageBoxes& boxes;
        JobStarter& jobs;
        // Asks the polling worker to empty the database at its next tick.
        std::function<void()> requestDatabaseReset;
        QString dataDirectory;
    };

    explicit History(Services services, QWidget* parent = nullptr);
    ~History() override;

    // Sets the window up as every showing starts and shows it modally.
    int Run(const StationData& block);
    // The start of every showing: the block's units, an empty list, the
    // clearing buttons enabled, the range set to the last hour.
    void Prepare(const StationData& block);

    // Exports the listed rows to the file (the export command after its file dialog).
    void ExportTo(const QString& path);
    // The export still running, if any (tests wait for its end).
    HistoryExportTask* RunningExport() const { return m_export.get(); }

    HistoryTableModel& Model() const { return *m_model; }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void BuildControls();
    // Below the range and the buttons, with margins all round.
    void PlaceList();
    void SetTexts();
    void OnSearch();
    void ShowRecordCount(int rows);
    void OnExport();
    void OnClearData();
    void OnClearMemory();
    void OnExportFinished(const HistoryExportResult& result);
    QString DatabasePath() const;

    Services m_services;
    StationData m_block;
    HistoryUnitTexts m_units;
    HistoryHeaders m_headers;

    std::optional<HistoryRangePickers> m_range;
    QPushButton* m_clearData = nullptr;
    QPushButton* m_clearMemory = nullptr;
    QTableView* m_list = nullptr;
    QLabel* m_recordCount = nullptr; // how many records the search found
    HistoryTableModel* m_model = nullptr;
    std::unique_ptr<HistoryExportTask> m_export;
};
