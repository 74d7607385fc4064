#include "display/CMaxMinBase.h"

#include "widgets/DialogBoxes.h"
#include "texts/InterfaceTexts.h"
#include "texts/TextId.h"
#include "resources/AppIcon.h"
#include "resources/ControlId.h"
#include "station/MessageBoxes.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// Groups per line of the dialog.
constexpr int kColumns = 3;

QLineEdit* ReadOnlyField(int id, int minimumWidth)
{
    auto* field = new QLineEdit;
    field->setReadOnly(true);
    field->setAlignment(Qt::AlignCenter);
    field->setMinimumWidth(minimumWidth);
    SetControlId(field, id);
    return field;
}

} // namespace

CMaxMinBase::CMaxMinBase(Settings settings, MessageBoxes& boxes, JobStarter& jobs, const InterfaceTexts& texts,
                         QWidget* parent)
    : QDialog(parent)
    , m_settings(settings)
    , m_boxes(boxes)
    , m_jobs(jobs)
    , m_texts(texts)
{
    setWindowIcon(AppIcon());
    BuildControls();
}

void CMaxMinBase::SetStationData(const StationData& block)
{
    CopyStationData(m_data, block);
}

void CMaxMinBase::Refresh(const StationData& block)
{
    SetStationData(block);
    Fill();
}

void CMaxMinBase::BuildControls()
{
    auto* groups = new QGridLayout;
    int index = 0;
    for (const MaxMinRow& row : m_settings.rows) {
        auto* group = new QGroupBox(m_texts.Text(row.groupText));
        SetControlId(group, row.groupId);
        auto* grid = new QGridLayout(group);
        if (row.maxValue != 0)
            AddSide(grid, 0, m_texts.Text(TextId::Max), row.maxLabel, row.maxValue, row.maxTime);
        if (row.minValue != 0)
            AddSide(grid, 1, m_texts.Text(TextId::Min), row.minLabel, row.minValue, row.minTime);
        groups->addWidget(group, index / kColumns, index % kColumns, Qt::AlignTop);
        ++index;
    }

    m_clear = new QPushButton(m_texts.Text(TextId::Clear));
    SetControlId(m_clear, kClear);
    m_clear->setAutoDefault(false);
    connect(m_clear, &QPushButton::clicked, this, &CMaxMinBase::Clear);
    auto* exit = new QPushButton(m_texts.Text(TextId::Exit));
    SetControlId(exit, kExit);
    connect(exit, &QPushButton::clicked, this, &QDialog::reject);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(m_clear);
    buttons->addWidget(exit);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(groups);
    layout->addLayout(buttons);
}

void CMaxMinBase::AddSide(QGridLayout* grid, int line, const QString& label, int labelId, int valueId, int timeId)
{
    auto* caption = new QLabel(label + m_settings.labelSuffix);
    SetControlId(caption, labelId);
    grid->addWidget(caption, line, 0);
    grid->addWidget(ReadOnlyField(valueId, 90), line, 1);
    grid->addWidget(ReadOnlyField(timeId, 140), line, 2);
}

void CMaxMinBase::showEvent(QShowEvent* event)
{
    // Every opening shows the copy the frame has just handed over, with Clear available again.
    Fill();
    m_clear->setEnabled(true);
    QDialog::showEvent(event);
}

void CMaxMinBase::Fill()
{
    const DownloadParams& units = m_data.Params;
    const auto fillSide = [&](const MaxMinRow& row, bool maximum) {
        const int valueId = maximum ? row.maxValue : row.minValue;
        if (valueId == 0)
            return;
        const WeatherRecord& record = m_data.*(maximum ? m_settings.maxima : m_settings.minima);
        FindControl<QLineEdit>(this, valueId)->setText(RecordValueText(record, row.quantity, units));
        FindControl<QLineEdit>(this, maximum ? row.maxTime : row.minTime)->setText(TimeText(row, maximum));
    };
    for (const MaxMinRow& row : m_settings.rows)
        fillSide(row, true);
    for (const MaxMinRow& row : m_settings.rows)
        fillSide(row, false);
}

void CMaxMinBase::Clear()
{
    if (!DialogBoxes::Confirm(m_boxes, m_texts.Text(m_settings.confirmationText)))
        return;
    // One clearing per opening: the job reports its outcome itself.
    m_clear->setEnabled(false);
    m_jobs.StartJob(m_settings.clearJob, m_data);
}
