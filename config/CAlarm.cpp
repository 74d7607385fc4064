#include "config/CAlarm.h"

#include "texts/InterfaceTexts.h"
#include "texts/TextId.h"
#include "config/CNumEditCtrl.h"
#include "widgets/DialogBoxes.h"
#include "config/DialogControls.h"
#include "link/JobStarter.h"
#include "config/AlarmLimits.h"
#include "config/AlarmSwitchTable.h"
#include "config/AlarmTimePicker.h"
#include "station/EntryNumber.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>

#include <algorithm>
#include <utility>

namespace {

using C = CAlarm;

// A row of the left group: a high and a low limit of one quantity.
struct HighLowRow {
    int highSwitch;
    int caption;
    int highEdit;
    int lowSwitch;
    int lowEdit;
};
constexpr HighLowRow kHighLowRows[] = {
    {C::InHumiHighBox, TextId::IndoorHumidity, C::InHumiHighEdit, C::InHumiLowBox, C::InHumiLowEdit},
    {C::OutHumiHighBox, TextId::OutdoorHumidity, C::OutHumiHighEdit, C::OutHumiLowBox, C::OutHumiLowEdit},
    {C::InTempHighBox, TextId::IndoorTemperature, C::InTempHighEdit, C::InTempLowBox, C::InTempLowEdit},
    {C::OutTempHighBox, TextId::OutdoorTemperature, C::OutTempHighEdit, C::OutTempLowBox, C::OutTempLowEdit},
    {C::DewPointHighBox, TextId::DewPoint, C::DewPointHighEdit, C::DewPointLowBox, C::DewPointLowEdit},
    {C::RelPressureHighBox, TextId::RelativePressure, C::RelPressureHighEdit, C::RelPressureLowBox,
     C::RelPressureLowEdit},
    {C::AbsPressureHighBox, TextId::AbsolutePressure, C::AbsPressureHighEdit, C::AbsPressureLowBox,
     C::AbsPressureLowEdit},
};

// A row of the right group: one limit of one quantity.
struct SingleRow {
    int switchId;
    int caption;
    int edit;
    bool shown;
};
constexpr SingleRow kSingleRows[] = {
    {C::WindHighBox, TextId::WindSpeed, C::WindHighEdit, true},
    {C::GustHighBox, TextId::Gust, C::GustHighEdit, true},
    {C::RainDayHighBox, TextId::DayRainfall, C::RainDayHighEdit, true},
    {C::RainRateHighBox, TextId::RainRate, C::RainRateHighEdit, true},
    {C::WindChillLowBox, TextId::WindChill, C::WindChillLowEdit, true},
    {C::HeatIndexHighBox, TextId::HeatIndex, C::HeatIndexHighEdit, true},
    // The console has these limits; the dialog does not offer them.
    {C::LightHighBox, TextId::Light, C::LightHighEdit, false},
    {C::UVHighBox, TextId::UvIndex, C::UVHighEdit, false},
};

// The switches each column box sets.
constexpr int kHighColumn[] = {C::InHumiHighBox,   C::OutHumiHighBox,     C::InTempHighBox,     C::OutTempHighBox,
                               C::DewPointHighBox, C::RelPressureHighBox, C::AbsPressureHighBox};
constexpr int kLowColumn[] = {C::InHumiLowBox,   C::OutHumiLowBox,     C::InTempLowBox,     C::OutTempLowBox,
                              C::DewPointLowBox, C::RelPressureLowBox, C::AbsPressureLowBox};
constexpr int kSelectAllColumn[]
    = {C::TimeAlarmBox,    C::WindHighBox,  C::GustHighBox, C::RainDayHighBox,  C::RainRateHighBox,
       C::WindChillLowBox, C::LightHighBox, C::UVHighBox,   C::HeatIndexHighBox};

int EditOfLimit(AlarmLimitId limit)
{
    const auto fields = AlarmLimitFields();
    return std::find_if(fields.begin(), fields.end(),
                        [limit](const AlarmLimitField& field) { return field.limit == limit; })
        ->editId;
}

// The first row whose high limit, as entered, is below its low one.
const HighLowRow* HighBelowLow(const LimitTexts& entered)
{
    const auto below
        = FirstHighBelowLow([&entered](AlarmLimitId limit) { return LeadingNumber(entered.at(EditOfLimit(limit))); });
    if (!below)
        return nullptr;
    const int highEdit = EditOfLimit(below->high);
    return std::find_if(std::begin(kHighLowRows), std::end(kHighLowRows),
                        [highEdit](const HighLowRow& row) { return row.highEdit == highEdit; });
}

const AlarmLimitField& FieldOfEdit(int editId)
{
    const auto fields = AlarmLimitFields();
    return *std::find_if(fields.begin(), fields.end(),
                         [editId](const AlarmLimitField& field) { return field.editId == editId; });
}

} // namespace

CAlarm::CAlarm(const StationData& block, MessageBoxes& boxes, JobStarter& jobs, const InterfaceTexts& texts,
               QWidget* parent)
    : QDialog(parent)
    , m_read(block)
    , m_shownLimits(AlarmLimitTexts(block))
    , m_shownTime(AlarmTimePicker::TimeFromConsole(block.AlarmHour, block.AlarmMinute))
    , m_boxes(boxes)
    , m_jobs(jobs)
    , m_texts(texts)
{
    setWindowTitle(texts.Text(TextId::Alarm));
    BuildControls();
    ShowBlock();
}

void CAlarm::BuildControls()
{
    const InterfaceTexts& t = m_texts;
    // A limit edit with its unit label beside it; the labels with an id follow the block's units.
    auto addLimit = [this](QGridLayout* grid, int row, int column, int editId) {
        auto* edit = MakeControl<CNumEditCtrl>(this, editId);
        // Room for the widest limit, a pressure in tenths of hPa.
        edit->setMinimumWidth(edit->fontMetrics().horizontalAdvance(QStringLiteral("-00000.00")));
        const AlarmLimitField& field = FieldOfEdit(editId);
        auto* unit = field.unitLabelId != 0 ? MakeControl<QLabel>(this, field.unitLabelId)
                                            : new QLabel(AlarmUnitLabel(AlarmLimitOf(field.limit).kind, m_read), this);
        grid->addWidget(edit, row, column);
        grid->addWidget(unit, row, column + 1);
        return std::pair<QWidget*, QWidget*>{edit, unit};
    };

    auto* highColumn = MakeControl<QCheckBox>(this, HighColumnBox, t.Text(TextId::High));
    auto* lowColumn = MakeControl<QCheckBox>(this, LowColumnBox, t.Text(TextId::Low));
    auto* highLowGroup = new QGroupBox(this);
    auto* highLow = new QGridLayout(highLowGroup);
    highLow->addWidget(highColumn, 0, 1, 1, 2);
    highLow->addWidget(lowColumn, 0, 4, 1, 2);
    for (const HighLowRow& r : kHighLowRows) {
        const int row = highLow->rowCount();
        highLow->addWidget(MakeControl<QCheckBox>(this, r.highSwitch, t.Text(r.caption)), row, 0);
        addLimit(highLow, row, 1, r.highEdit);
        highLow->addWidget(MakeControl<QCheckBox>(this, r.lowSwitch, QString()), row, 3);
        addLimit(highLow, row, 4, r.lowEdit);
    }
    connect(highColumn, &QCheckBox::clicked, this, [this, highColumn] { SetColumn(highColumn, kHighColumn); });
    connect(lowColumn, &QCheckBox::clicked, this, [this, lowColumn] { SetColumn(lowColumn, kLowColumn); });

    auto* selectAll = MakeControl<QCheckBox>(this, SelectAllBox, t.Text(TextId::SelectAll));
    auto* singleGroup = new QGroupBox(this);
    auto* single = new QGridLayout(singleGroup);
    single->addWidget(selectAll, 0, 0);
    m_alarmTime = MakeControl<AlarmTimePicker>(this, AlarmTimeEdit);
    single->addWidget(MakeControl<QCheckBox>(this, TimeAlarmBox, t.Text(TextId::TimeAlarm)), 1, 0);
    single->addWidget(m_alarmTime, 1, 1);
    for (const SingleRow& r : kSingleRows) {
        const int row = single->rowCount();
        auto* box = MakeControl<QCheckBox>(this, r.switchId, t.Text(r.caption));
        single->addWidget(box, row, 0);
        const auto [edit, unit] = addLimit(single, row, 1, r.edit);
        if (!r.shown) {
            for (QWidget* hidden : {static_cast<QWidget*>(box), edit, unit})
                hidden->hide();
        }
    }
    // Switches the console has and the dialog keeps as they are.
    MakeControl<QCheckBox>(this, StormBox, QStringLiteral("    Storm"))->hide();
    MakeControl<QCheckBox>(this, FlashFloodBox, QStringLiteral("    Flashflood"))->hide();
    single->setRowStretch(single->rowCount(), 1);
    connect(selectAll, &QCheckBox::clicked, this, [this, selectAll] { SetColumn(selectAll, kSelectAllColumn); });

    auto* buttons = MakeSaveButtons(this, t.Text(TextId::Save), t.Text(TextId::Exit), &CAlarm::Save);

    auto* grid = new QGridLayout(this);
    grid->addWidget(highLowGroup, 0, 0);
    grid->addWidget(singleGroup, 0, 1);
    grid->addLayout(buttons, 1, 0, 1, 2);
}

void CAlarm::ShowBlock()
{
    for (const AlarmSwitchBox& box : kAlarmSwitchBoxes)
        FindControl<QCheckBox>(this, box.id)->setChecked(m_read.Alarms.*box.flag != 0);
    FindControl<QCheckBox>(this, TimeAlarmBox)->setChecked(m_read.AlarmTimeOn != 0);

    for (const AlarmLimitField& field : AlarmLimitFields()) {
        FindControl<CNumEditCtrl>(this, field.editId)->setText(m_shownLimits.at(field.editId));
        if (field.unitLabelId != 0)
            FindControl<QLabel>(this, field.unitLabelId)
                ->setText(AlarmUnitLabel(AlarmLimitOf(field.limit).kind, m_read));
    }
    m_alarmTime->SetAlarmTime(m_shownTime);
}

LimitTexts CAlarm::EnteredLimits() const
{
    LimitTexts texts;
    for (const AlarmLimitField& field : AlarmLimitFields())
        texts[field.editId] = FindControl<CNumEditCtrl>(this, field.editId)->text();
    return texts;
}

AlarmChanges CAlarm::ChangedAlarms(const LimitTexts& entered) const
{
    AlarmChanges changes;
    changes.limits = ChangedAlarmLimits(m_shownLimits, entered, m_read);
    for (const AlarmSwitchBox& box : kAlarmSwitchBoxes) {
        const bool on = FindControl<QCheckBox>(this, box.id)->isChecked();
        if (on != (m_read.Alarms.*box.flag != 0))
            changes.switches.push_back({box.flag, on});
    }
    const bool timeOn = FindControl<QCheckBox>(this, TimeAlarmBox)->isChecked();
    if (timeOn != (m_read.AlarmTimeOn != 0))
        changes.AlarmTimeOn = timeOn;
    const std::optional<QTime> alarmTime = m_alarmTime->AlarmTime();
    // A picker without a time was never set by the user: the console keeps its own.
    if (alarmTime && alarmTime != m_shownTime) {
        changes.AlarmHour = alarmTime->hour();
        changes.AlarmMinute = alarmTime->minute();
    }
    return changes;
}

QString CAlarm::FieldLabel(int editId) const
{
    for (const HighLowRow& row : kHighLowRows) {
        if (editId == row.highEdit || editId == row.lowEdit)
            return m_texts.Text(row.caption) + u' ' + m_texts.Text(editId == row.highEdit ? TextId::High : TextId::Low);
    }
    for (const SingleRow& row : kSingleRows) {
        if (editId == row.edit)
            return m_texts.Text(row.caption);
    }
    return {};
}

void CAlarm::SetColumn(const QCheckBox* columnBox, std::span<const int> switchIds)
{
    for (const int id : switchIds)
        FindControl<QCheckBox>(this, id)->setChecked(columnBox->isChecked());
}

void CAlarm::Save()
{
    const LimitTexts entered = EnteredLimits();
    if (const std::optional<AlarmRangeError> error = FirstAlarmRangeError(entered, m_read)) {
        const QString field = FieldLabel(error->editId);
        DialogBoxes::WarnRange(m_boxes, DialogBoxes::RangeText(m_texts, field, error->lowest, error->highest),
                               QString());
        return;
    }
    if (const HighLowRow* row = HighBelowLow(entered)) {
        DialogBoxes::WarnRange(m_boxes,
                               m_texts.Text(TextId::HighBelowLow)
                                   .arg(FieldLabel(row->highEdit), entered.at(row->highEdit).trimmed(),
                                        FieldLabel(row->lowEdit), entered.at(row->lowEdit).trimmed()),
                               QString());
        return;
    }
    if (!DialogBoxes::ConfirmSave(m_boxes, m_texts, QString()))
        return;
    m_jobs.StartJob(JobKind::WriteAlarms, AlarmsToWrite(m_read, ChangedAlarms(entered)));
}
