#include "history/windows/History.h"

#include "settings/MainIni.h"
#include "settings/PrivateProfile.h"
#include "texts/TextId.h"
#include "widgets/DialogBoxes.h"
#include "history/ExportStoredHistory.h"
#include "history/windows/HistoryControls.h"
#include "history/windows/HistoryExportTask.h"
#include "history/windows/HistoryTableModel.h"
#include "history/HistoryExportFormats.h"
#include "history/PdfHistoryWriter.h"
#include "link/JobStarter.h"
#include "resources/ControlId.h"
#include "station/OleDate.h"
#include "store/DatabaseNames.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QResizeEvent>
#include <QTableView>

#include <algorithm>

namespace {

// The list sits below the range and the buttons with these margins.
constexpr int kListLeft = 10;
constexpr int kListTop = 90;
constexpr int kListRightMargin = 10;
constexpr int kListBottomMargin = 10;
constexpr int kRowHeight = 18;
constexpr double kListPointSize = 8.0;

} // namespace

History::History(Services services, QWidget* parent)
    : QDialog(parent)
    , m_services(std::move(services))
    , m_model(new HistoryTableModel(m_services.boxes, this))
{
    setObjectName(QStringLiteral("dialog%1").arg(kDialogId));
    setMinimumSize(kMinimumSize);
    resize(kMinimumSize);
    BuildControls();
}

History::~History() = default;

void History::BuildControls()
{
    using HistoryControls::Place;
    Place<QGroupBox>(this, GroupBox, {10, 4, 800, 80});
    m_range.emplace(this, StartLabel, EndLabel);

    auto* search = HistoryControls::Button(this, SearchButton, {355, 21, 130, 26});
    auto* exportButton = HistoryControls::Button(this, ExportButton, {355, 51, 130, 26});
    m_clearData = HistoryControls::Button(this, ClearDataButton, {500, 21, 130, 26});
    m_clearMemory = HistoryControls::Button(this, ClearMemoryButton, {500, 51, 130, 26});
    auto* cancel = HistoryControls::Button(this, CancelButton, {665, 21, 130, 26});
    m_recordCount = Place<QLabel>(this, RecordCount, {665, 55, 130, 20});
    connect(search, &QPushButton::clicked, this, &History::OnSearch);
    connect(m_model, &HistoryTableModel::rowCountFinal, this, &History::ShowRecordCount);
    connect(exportButton, &QPushButton::clicked, this, &History::OnExport);
    connect(m_clearData, &QPushButton::clicked, this, &History::OnClearData);
    connect(m_clearMemory, &QPushButton::clicked, this, &History::OnClearMemory);
    connect(cancel, &QPushButton::clicked, this, &History::reject);

    m_list = HistoryControls::Place<QTableView>(this, RecordList, {});
    m_list->setModel(m_model);
    m_list->setShowGrid(true);
    m_list->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_list->setWordWrap(false);
    m_list->verticalHeader()->hide();
    // Every row the same height: the view then never measures rows it does not show.
    m_list->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    m_list->verticalHeader()->setDefaultSectionSize(kRowHeight);
    m_list->horizontalHeader()->setSectionsMovable(true);
    m_list->horizontalHeader()->setHighlightSections(false);
    // The column widths were made for a small, narrow dialog font: the texts fit them in it.
    QFont listFont = m_list->font();
    listFont.setFamily(QStringLiteral("Arial"));
    listFont.setPointSizeF(kListPointSize);
    m_list->setFont(listFont);
    m_list->horizontalHeader()->setFont(listFont);
    PlaceList();
}

void History::SetTexts()
{
    namespace Text = TextId;
    const InterfaceTexts& texts = m_services.texts;
    setWindowTitle(texts.Text(Text::HistoryCaption));
    m_range->SetTexts(texts);
    FindControl<QPushButton>(this, SearchButton)->setText(texts.Text(Text::Search));
    FindControl<QPushButton>(this, CancelButton)->setText(texts.Text(TextId::Cancel));
    FindControl<QPushButton>(this, ExportButton)->setText(texts.Text(Text::Export));
    m_clearData->setText(texts.Text(Text::ClearData));
    m_clearMemory->setText(texts.Text(Text::ClearMemory));
}

int History::Run(const StationData& block)
{
    Prepare(block);
    return exec();
}

void History::Prepare(const StationData& block)
{
    CopyStationData(m_block, block);
    SetTexts();

    m_range->SetLastHour();

    m_units = HistoryUnitTexts::FromParams(m_block.Params);
    m_headers = HistoryHeaders::Build(m_services.texts, m_units);
    m_model->SetHeaders(m_headers.list);
    m_model->Clear();
    m_recordCount->clear();
    for (int column = 0; column < kHistoryColumnCount; ++column)
        m_list->setColumnWidth(column, kHistoryColumnWidths[static_cast<std::size_t>(column)]);

    m_clearData->setEnabled(true);
    m_clearMemory->setEnabled(true);
}

QString History::DatabasePath() const
{
    return QDir(m_services.dataDirectory).filePath(QString::fromLatin1(DatabaseNames::kDatabaseFileName));
}

void History::OnSearch()
{
    const auto range = m_range->Range();
    m_model->Clear();
    m_recordCount->clear();
    if (range.EndsBeforeStart()) {
        DialogBoxes::ReportError(m_services.boxes, m_services.texts.Text(TextId::TimeError));
        return;
    }
    m_model->ShowRange(DatabasePath(), range, m_block.Params);
    // A large range is counted as it is walked: the count shows once known.
    if (m_model->FinalRowCount())
        ShowRecordCount(m_model->rowCount());
}

void History::ShowRecordCount(int rows)
{
    m_recordCount->setText(m_services.texts.Text(TextId::RecordCount).arg(rows));
}

void History::OnExport()
{
    // One filter per export format, "(*.csv)" first; a name typed without
    // extension takes the one of the chosen filter.
    QStringList filters;
    for (const HistoryExportFormatDescription& format : HistoryExportFormats())
        filters.append(QStringLiteral("(*.%1)").arg(format.suffix));
    QString selectedFilter;
    QString path
        = QFileDialog::getSaveFileName(this, QString(), QString(), filters.join(QStringLiteral(";;")), &selectedFilter);
    if (path.isEmpty())
        return;
    if (QFileInfo(path).suffix().isEmpty()) {
        const qsizetype chosen = std::max<qsizetype>(0, filters.indexOf(selectedFilter));
        path += u'.' + QString(HistoryExportFormats()[static_cast<std::size_t>(chosen)].suffix);
    }
    ExportTo(path);
}

void History::ExportTo(const QString& path)
{
    if (m_export)
        return;
    const bool chinese = PrivateProfile::ReadString(QDir(m_services.dataDirectory).filePath(MainIni::kFileName),
                                                    MainIni::kLanguageSection, MainIni::kLanguageKey)
        == QLatin1String("Chinese");
    HistoryExportRequest request{path, HistoryExportRequest::FormatForPath(path), m_headers,
                                 PdfHistoryWriter::PageFont(chinese)};
    auto work = [databasePath = DatabasePath(), &boxes = m_services.boxes, range = m_model->Range(),
                 units = m_model->Units(), rows = m_model->FinalRowCount()](HistoryExporter& exporter) {
        return ExportStoredHistory(exporter, databasePath, boxes, range, units, rows);
    };
    m_export = std::make_unique<HistoryExportTask>(std::move(request), std::move(work), this);
    connect(m_export.get(), &HistoryExportTask::Finished, this, &History::OnExportFinished);
}

void History::OnExportFinished(const HistoryExportResult& result)
{
    m_export.reset();
    switch (result.status) {
    case HistoryExportResult::Status::Written:
        DialogBoxes::Inform(m_services.boxes, m_services.texts.Text(TextId::ExportSucceeded));
        break;
    case HistoryExportResult::Status::Failed:
        DialogBoxes::ReportError(m_services.boxes,
                                 m_services.texts.Text(TextId::Failure) + QStringLiteral("\n") + result.error);
        break;
    case HistoryExportResult::Status::NothingToWrite:
    case HistoryExportResult::Status::Cancelled: break;
    }
}

void History::OnClearData()
{
    if (!DialogBoxes::Confirm(m_services.boxes, m_services.texts.Text(TextId::ClearDatabaseQuestion)))
        return;
    m_services.requestDatabaseReset();
    DialogBoxes::Inform(m_services.boxes, m_services.texts.Text(TextId::SuccessfullyDeleted));
    m_clearData->setEnabled(false);
    m_clearMemory->setEnabled(false);
    m_model->Clear();
    m_recordCount->clear();
}

void History::OnClearMemory()
{
    if (!DialogBoxes::Confirm(m_services.boxes, m_services.texts.Text(TextId::ClearMemoryQuestion)))
        return;
    m_services.jobs.StartJob(JobKind::ClearMemory, m_block);
}

void History::PlaceList()
{
    m_list->setGeometry(kListLeft, kListTop, width() - kListLeft - kListRightMargin,
                        height() - kListTop - kListBottomMargin);
}

void History::resizeEvent(QResizeEvent* event)
{
    PlaceList();
    QDialog::resizeEvent(event);
}
