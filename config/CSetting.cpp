#include "config/CSetting.h"

#include "texts/InterfaceTexts.h"
#include "texts/TextId.h"
#include "widgets/DialogBoxes.h"
#include "config/DialogControls.h"
#include "link/JobStarter.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {

// Interface texts of this dialog.

QStringList TimeZoneItems()
{
    QStringList items;
    for (int hours = -12; hours <= 12; ++hours)
        items << (hours > 0 ? QStringLiteral("+%1").arg(hours) : QString::number(hours));
    return items;
}

QStringList NumberItems(int first, int last)
{
    QStringList items;
    for (int n = first; n <= last; ++n)
        items << QString::number(n);
    return items;
}

QStringList TextItems(const InterfaceTexts& texts, std::initializer_list<int> numbers)
{
    QStringList items;
    for (const int number : numbers)
        items << texts.Text(number);
    return items;
}

// A label and its list on one row of a grid.
void AddRow(QGridLayout* grid, QWidget* label, QWidget* field)
{
    const int row = grid->rowCount();
    grid->addWidget(label, row, 0);
    grid->addWidget(field, row, 1);
}

} // namespace

CSetting::CSetting(const StationData& block, MessageBoxes& boxes, JobStarter& jobs, const InterfaceTexts& texts,
                   QWidget* parent)
    : QDialog(parent)
    , m_read(block)
    , m_shown(ChoicesFromStation(block))
    , m_boxes(boxes)
    , m_jobs(jobs)
    , m_texts(texts)
{
    setWindowTitle(texts.Text(TextId::Setting));
    BuildControls();
    ShowChoices(m_shown);
}

void CSetting::BuildControls()
{
    const InterfaceTexts& t = m_texts;
    auto label = [this, &t](int id, int text) { return MakeControl<QLabel>(this, id, t.Text(text)); };

    m_timeZone = MakeList(this, TimeZoneList, TimeZoneItems());
    auto* timeZoneGroup = MakeControl<QGroupBox>(this, TimeZoneGroup, t.Text(TextId::TimeZone));
    (new QVBoxLayout(timeZoneGroup))->addWidget(m_timeZone);

    m_minutes = MakeControl<QRadioButton>(this, MinutesButton, t.Text(TextId::Minute));
    m_seconds = MakeControl<QRadioButton>(this, SecondsButton, t.Text(TextId::Second));
    m_minuteInterval = MakeControl<QLineEdit>(this, MinuteIntervalEdit);
    AcceptOnly(m_minuteInterval, QStringLiteral("[0-9]{0,3}")); // minutes, up to three digits
    m_secondInterval
        = MakeList(this, SecondIntervalList, {QStringLiteral("16"), QStringLiteral("32"), QStringLiteral("48")});
    m_intervalUnit = MakeControl<QLabel>(this, IntervalUnitLabel, t.Text(TextId::Minute));
    auto* intervalGroup = MakeControl<QGroupBox>(this, IntervalGroup, t.Text(TextId::Interval));
    auto* intervalLayout = new QGridLayout(intervalGroup);
    intervalLayout->addWidget(m_minutes, 0, 0);
    intervalLayout->addWidget(m_seconds, 0, 1);
    // The edit and the list share one place; the unit chosen decides which is shown.
    intervalLayout->addWidget(m_minuteInterval, 1, 0);
    intervalLayout->addWidget(m_secondInterval, 1, 0);
    intervalLayout->addWidget(m_intervalUnit, 1, 1);
    connect(m_seconds, &QRadioButton::toggled, this, &CSetting::ShowIntervalUnit);

    m_temperatureUnit = MakeList(this, TemperatureUnitList, {QStringLiteral("°C"), QStringLiteral("°F")});
    m_pressureUnit
        = MakeList(this, PressureUnitList, {QStringLiteral("hpa"), QStringLiteral("inhg"), QStringLiteral("mmhg")});
    m_lightUnit = MakeList(this, LightUnitList, {QStringLiteral("fc"), QStringLiteral("lux"), QStringLiteral("w/m2")});
    m_windUnit = MakeList(this, WindUnitList,
                          {QStringLiteral("m/s"), QStringLiteral("km/h"), QStringLiteral("knot"), QStringLiteral("mph"),
                           QStringLiteral("bft")});
    m_rainUnit = MakeList(this, RainUnitList, {QStringLiteral("mm"), QStringLiteral("inch")});
    auto* unitGroup = MakeControl<QGroupBox>(this, UnitGroup, t.Text(TextId::Unit));
    auto* unitLayout = new QGridLayout(unitGroup);
    AddRow(unitLayout, label(TemperatureUnitLabel, TextId::IndoorTemperature), m_temperatureUnit);
    AddRow(unitLayout, label(PressureUnitLabel, TextId::Pressure), m_pressureUnit);
    AddRow(unitLayout, label(LightUnitLabel, TextId::Light), m_lightUnit);
    AddRow(unitLayout, label(WindUnitLabel, TextId::Wind), m_windUnit);
    AddRow(unitLayout, label(RainUnitLabel, TextId::Rainfall), m_rainUnit);
    unitLayout->setRowStretch(unitLayout->rowCount(), 1);

    m_dateFormat = MakeList(this, DateFormatList,
                            {QStringLiteral("YYYY/MM/DD"), QStringLiteral("DD/MM/YYYY"), QStringLiteral("MM/DD/YYYY")});
    m_timeFormat = MakeList(this, TimeFormatList, {QStringLiteral("24 "), QStringLiteral("12 ")});
    m_axis = MakeList(this, AxisList, {QStringLiteral("12 "), QStringLiteral("24 ")});
    m_outdoorDisplay
        = MakeList(this, OutdoorDisplayList, TextItems(t, {TextId::WindChill, TextId::DewPoint, TextId::HeatIndex}));
    m_pressureDisplay
        = MakeList(this, PressureDisplayList, TextItems(t, {TextId::RelativePressure, TextId::AbsolutePressure}));
    m_windDisplay
        = MakeList(this, WindDisplayList, TextItems(t, {TextId::WindSpeed, TextId::Gust, TextId::WindDirectionChoice}));
    QStringList rainDisplays;
    for (int text = TextId::RainDisplayDay; text <= TextId::RainDisplayEvent; ++text)
        rainDisplays << t.Text(text);
    m_rainDisplay = MakeList(this, RainDisplayList, rainDisplays);
    auto* displayGroup = MakeControl<QGroupBox>(this, DisplayGroup, t.Text(TextId::Display));
    auto* displayLayout = new QGridLayout(displayGroup);
    AddRow(displayLayout, label(DateFormatLabel, TextId::Date), m_dateFormat);
    AddRow(displayLayout, label(TimeFormatLabel, TextId::Time), m_timeFormat);
    AddRow(displayLayout, label(AxisLabel, TextId::Axis), m_axis);
    AddRow(displayLayout, label(OutdoorDisplayLabel, TextId::OutdoorTemperature), m_outdoorDisplay);
    AddRow(displayLayout, label(PressureDisplayLabel, TextId::Pressure), m_pressureDisplay);
    AddRow(displayLayout, label(WindDisplayLabel, TextId::Wind), m_windDisplay);
    AddRow(displayLayout, label(RainDisplayLabel, TextId::Rainfall), m_rainDisplay);

    QStringList months;
    for (int month = TextId::January; month <= TextId::December; ++month)
        months << t.Text(month);
    m_rainSeason = MakeList(this, RainSeasonList, months);
    m_keyTone = MakeControl<QCheckBox>(this, KeyToneBox, t.Text(TextId::KeyTone));
    m_dst = MakeControl<QCheckBox>(this, DstBox, t.Text(TextId::Dst));
    auto* keyToneState = MakeControl<QLabel>(this, KeyToneState);
    auto* dstState = MakeControl<QLabel>(this, DstState);
    auto* consoleLayout = new QGridLayout;
    AddRow(consoleLayout, label(RainSeasonLabel, TextId::RainSeasonBeginning), m_rainSeason);
    AddRow(consoleLayout, m_keyTone, keyToneState);
    AddRow(consoleLayout, m_dst, dstState);
    consoleLayout->setColumnStretch(2, 1);

    // Settings the console has but this dialog does not offer: kept as found and written back.
    m_lcdContrast = MakeList(this, LcdContrastList, NumberItems(1, kHighestLcdContrast - kLowestLcdContrast + 1));
    m_rcc = MakeControl<QCheckBox>(this, RccBox, QStringLiteral("RCC"));
    auto* rccState = MakeControl<QLabel>(this, RccState);
    m_latitude = MakeList(this, LatitudeList, {QStringLiteral("N"), QStringLiteral("S")});
    m_longitude = MakeList(this, LongitudeList, {QStringLiteral("E"), QStringLiteral("W")});
    auto* timeZoneText = MakeControl<QLineEdit>(this, TimeZoneText);
    timeZoneText->setEnabled(false);
    for (QWidget* hidden : std::initializer_list<QWidget*>{
             m_lcdContrast, label(LcdContrastLabel, TextId::LcdContrast), m_rcc, rccState, m_latitude, m_longitude,
             timeZoneText, MakeControl<QLineEdit>(this, LatitudeEdit), MakeControl<QLineEdit>(this, LongitudeEdit),
             label(LatitudeLabel, TextId::Latitude), label(LongitudeLabel, TextId::Longitude),
             MakeControl<QLabel>(this, LatitudeUnit), MakeControl<QLabel>(this, LongitudeUnit)})
        hidden->hide();

    ShowSwitchState(t, m_keyTone, keyToneState);
    ShowSwitchState(t, m_dst, dstState);
    ShowSwitchState(t, m_rcc, rccState);

    auto* buttons = MakeSaveButtons(this, t.Text(TextId::Save), t.Text(TextId::Exit), &CSetting::Save);

    auto* grid = new QGridLayout(this);
    grid->addWidget(timeZoneGroup, 0, 0);
    grid->addWidget(intervalGroup, 0, 1);
    grid->addWidget(unitGroup, 1, 0);
    grid->addWidget(displayGroup, 1, 1);
    grid->addLayout(consoleLayout, 2, 0, 1, 2);
    grid->addLayout(buttons, 3, 0, 1, 2);
}

void CSetting::ShowChoices(const SettingsChoices& c)
{
    SelectIfPresent(m_timeZone, c.timeZoneIndex);
    SelectIfPresent(m_rainSeason, c.rainSeasonIndex);
    if (c.lcdContrastIndex < 0)
        m_lcdContrast->setCurrentIndex(-1); // the console's contrast has no item; Save keeps it
    else
        SelectIfPresent(m_lcdContrast, c.lcdContrastIndex);

    SelectIfPresent(m_secondInterval, c.secondsIndex);
    m_minuteInterval->setText(c.minuteText);
    (c.intervalInSeconds ? m_seconds : m_minutes)->setChecked(true);
    ShowIntervalUnit(c.intervalInSeconds);

    m_keyTone->setChecked(c.keyTone);
    m_dst->setChecked(c.dst);
    m_rcc->setChecked(c.rcc);
    SelectIfPresent(m_latitude, c.latitudeSouth);
    SelectIfPresent(m_longitude, c.longitudeWest);

    SelectIfPresent(m_temperatureUnit, c.temperatureUnit);
    SelectIfPresent(m_lightUnit, c.lightUnit);
    SelectIfPresent(m_pressureUnit, c.pressureUnit);
    SelectIfPresent(m_windUnit, c.windUnit);
    SelectIfPresent(m_rainUnit, c.rainUnit);

    SelectIfPresent(m_dateFormat, c.dateFormat);
    SelectIfPresent(m_timeFormat, c.timeFormat);
    SelectIfPresent(m_axis, c.axis);
    SelectIfPresent(m_outdoorDisplay, c.outdoorDisplay);
    SelectIfPresent(m_pressureDisplay, c.pressureDisplay);
    SelectIfPresent(m_windDisplay, c.windDisplay);
    SelectIfPresent(m_rainDisplay, c.rainDisplay);
}

SettingsChoices CSetting::ReadChoices() const
{
    SettingsChoices c;
    c.timeZoneIndex = m_timeZone->currentIndex();
    c.intervalInSeconds = m_seconds->isChecked();
    c.minuteText = m_minuteInterval->text();
    c.secondsIndex = m_secondInterval->currentIndex();
    c.temperatureUnit = m_temperatureUnit->currentIndex();
    c.pressureUnit = m_pressureUnit->currentIndex();
    c.lightUnit = m_lightUnit->currentIndex();
    c.windUnit = m_windUnit->currentIndex();
    c.rainUnit = m_rainUnit->currentIndex();
    c.dateFormat = m_dateFormat->currentIndex();
    c.timeFormat = m_timeFormat->currentIndex();
    c.axis = m_axis->currentIndex();
    c.outdoorDisplay = m_outdoorDisplay->currentIndex();
    c.pressureDisplay = m_pressureDisplay->currentIndex();
    c.windDisplay = m_windDisplay->currentIndex();
    c.rainDisplay = m_rainDisplay->currentIndex();
    c.rainSeasonIndex = m_rainSeason->currentIndex();
    c.lcdContrastIndex = m_lcdContrast->currentIndex();
    c.keyTone = m_keyTone->isChecked();
    c.dst = m_dst->isChecked();
    c.rcc = m_rcc->isChecked();
    c.latitudeSouth = m_latitude->currentIndex();
    c.longitudeWest = m_longitude->currentIndex();
    return c;
}

void CSetting::ShowIntervalUnit(bool seconds)
{
    m_intervalUnit->setText(m_texts.Text(seconds ? TextId::Second : TextId::Minute));
    m_secondInterval->setVisible(seconds);
    m_minuteInterval->setVisible(!seconds);
}

void CSetting::Save()
{
    const SettingsChoices choices = ReadChoices();
    if (!choices.intervalInSeconds && !IsValidMinuteInterval(choices.minuteText)) {
        DialogBoxes::WarnRange(m_boxes,
                               DialogBoxes::RangeText(m_texts, QStringLiteral("INTERVAL"),
                                                      QString::number(kLowestMinuteInterval),
                                                      QString::number(kHighestMinuteInterval)),
                               DialogBoxes::ProgramCaption());
        return;
    }
    if (!DialogBoxes::ConfirmSave(m_boxes, m_texts, DialogBoxes::ProgramCaption()))
        return;
    m_jobs.StartJob(JobKind::WriteSettings, SettingsToWrite(m_read, ChangedSettings(m_shown, choices)));
}
