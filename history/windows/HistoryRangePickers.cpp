#include "history/windows/HistoryRangePickers.h"

#include "texts/InterfaceTexts.h"
#include "history/windows/HistoryControls.h"
#include "texts/TextId.h"

#include <QDateEdit>
#include <QLabel>
#include <QTimeEdit>

namespace {

constexpr int kSecondsInAnHour = 3600;

} // namespace

HistoryRangePickers::HistoryRangePickers(QWidget* window, int startLabelId, int endLabelId)
    : m_startLabel(HistoryControls::Place<QLabel>(window, startLabelId, {20, 22, 95, 24}))
    , m_endLabel(HistoryControls::Place<QLabel>(window, endLabelId, {20, 52, 95, 24}))
    , m_startDate(HistoryControls::DatePicker(window, kStartDate, {115, 22, 120, 24}))
    , m_startTime(HistoryControls::TimePicker(window, kStartTime, {240, 22, 95, 24}))
    , m_endDate(HistoryControls::DatePicker(window, kEndDate, {115, 52, 120, 24}))
    , m_endTime(HistoryControls::TimePicker(window, kEndTime, {240, 52, 95, 24}))
{
}

void HistoryRangePickers::SetTexts(const InterfaceTexts& texts)
{
    m_startLabel->setText(texts.Text(TextId::StartTime) + QLatin1Char(':'));
    m_endLabel->setText(texts.Text(TextId::EndTime) + QLatin1Char(':'));
}

void HistoryRangePickers::SetLastHour()
{
    const QDateTime now = QDateTime::currentDateTime();
    HistoryControls::SetDateTime(m_startDate, m_startTime, now.addSecs(-kSecondsInAnHour));
    HistoryControls::SetDateTime(m_endDate, m_endTime, now);
}

HistoryRange HistoryRangePickers::Range() const
{
    return HistoryRange::FromPickers(m_startDate->date(), m_startTime->time(), m_endDate->date(), m_endTime->time());
}
