#include "display/CalRain.h"

#include "widgets/DialogBoxes.h"
#include "texts/InterfaceTexts.h"
#include "texts/TextId.h"
#include "link/JobStarter.h"
#include "resources/AppIcon.h"
#include "resources/ControlId.h"
#include "station/MessageBoxes.h"
#include "station/Units.h"
#include "station/ValueText.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>
#include <array>
#include <optional>

namespace {

constexpr double kInchesPerMillimetre = 0.0393700787;

struct RainRow {
    float WeatherRecord::*total;
    int labelId;
    int labelText;
    int editId;
    int unitId;
};

constexpr std::array<RainRow, CalRain::kRowCount> kRows{{
    {&WeatherRecord::RainDay, 1317, TextId::DayRainfall, 1238, 1318},
    {&WeatherRecord::RainWeek, 1319, TextId::WeekRainfall, 1239, 1320},
    {&WeatherRecord::RainMonth, 1321, TextId::MonthRainfall, 1240, 1322},
    {&WeatherRecord::RainYear, 1323, TextId::YearRainfall, 1241, 1324},
    {&WeatherRecord::RainTotals, 1325, TextId::TotalRainfall, 1242, 1326},
}};

// The highest total the console's 16-bit word of tenths of a millimetre takes, per unit.
double HighestTotal(int rainUnit)
{
    return rainUnit == UnitCode::Inch ? 236.22 : 6000.0;
}

// An empty box, or one still showing the dashes of a total without value,
// counts as 0; any other text that is no number has none.
std::optional<double> TypedNumber(const QLineEdit* edit)
{
    const QString text = edit->text().trimmed();
    if (std::ranges::all_of(text, [](QChar c) { return c == u'-' || c == u'.'; }))
        return 0.0;
    bool isNumber = false;
    const double number = text.toDouble(&isNumber);
    return isNumber ? std::optional(number) : std::nullopt;
}

} // namespace

CalRain::CalRain(MessageBoxes& boxes, JobStarter& jobs, const InterfaceTexts& texts, QWidget* parent)
    : QDialog(parent)
    , m_boxes(boxes)
    , m_jobs(jobs)
    , m_texts(texts)
{
    setWindowTitle(texts.Text(TextId::Calibration));
    setWindowIcon(AppIcon());

    auto* grid = new QGridLayout;
    int line = 0;
    for (const RainRow& row : kRows) {
        auto* label = new QLabel(texts.Text(row.labelText));
        SetControlId(label, row.labelId);
        auto* edit = new QLineEdit;
        edit->setAlignment(Qt::AlignRight);
        SetControlId(edit, row.editId);
        auto* unit = new QLabel;
        SetControlId(unit, row.unitId);
        grid->addWidget(label, line, 0);
        grid->addWidget(edit, line, 1);
        grid->addWidget(unit, line, 2);
        ++line;
    }

    auto* save = new QPushButton(texts.Text(TextId::Save));
    SetControlId(save, kSave);
    connect(save, &QPushButton::clicked, this, &CalRain::Save);
    auto* cancel = new QPushButton(texts.Text(TextId::Cancel));
    SetControlId(cancel, kCancel);
    cancel->setAutoDefault(false);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(save);
    buttons->addWidget(cancel);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addLayout(buttons);
    Fill();
}

void CalRain::SetStationData(const StationData& block)
{
    CopyStationData(m_data, block);
    Fill();
}

void CalRain::Fill()
{
    const int unit = m_data.Params.RainUnit;
    for (const RainRow& row : kRows) {
        FindControl<QLineEdit>(this, row.editId)
            ->setText(RainText(m_data.Current.*row.total, unit, ValueTextFlags::Number));
        FindControl<QLabel>(this, row.unitId)->setText(RainUnitLabel(unit));
    }
}

void CalRain::Save()
{
    if (!WithinLimits())
        return;
    m_data.SkipRainWrite = 0;
    const bool inches = m_data.Params.RainUnit == UnitCode::Inch;
    // The console counts tenths of a millimetre.
    for (const RainRow& row : kRows) {
        double tenths = TypedNumber(FindControl<QLineEdit>(this, row.editId)).value_or(0.0) / 0.1;
        if (inches)
            tenths /= kInchesPerMillimetre;
        m_data.Current.*row.total = static_cast<float>(tenths);
    }
    if (!DialogBoxes::ConfirmSave(m_boxes, m_texts, DialogBoxes::ProgramCaption()))
        return;
    m_jobs.StartJob(JobKind::WriteRainTotals, m_data);
}

bool CalRain::WithinLimits()
{
    const double highest = HighestTotal(m_data.Params.RainUnit);
    for (const RainRow& row : kRows) {
        const std::optional<double> typed = TypedNumber(FindControl<QLineEdit>(this, row.editId));
        if (typed && *typed >= 0.0 && *typed <= highest)
            continue;
        const QString field = m_texts.Text(row.labelText);
        DialogBoxes::WarnRange(
            m_boxes,
            DialogBoxes::RangeText(m_texts, field, QString::number(0.0, 'f', 2), QString::number(highest, 'f', 2)),
            DialogBoxes::ProgramCaption());
        return false;
    }
    return true;
}
