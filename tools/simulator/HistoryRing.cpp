#include "tools/simulator/HistoryRing.h"

#include "tools/simulator/ConsoleSettings.h"

#include <QTimeZone>

#include <algorithm>
#include <array>

HistoryRing::HistoryRing(ConsoleMemory& memory) : m_memory(memory)
{
}

void HistoryRing::Append(const HistoryRecord& record, const QDateTime& when)
{
    const int newest = NewestPage();
    if (newest == 0) {
        StartPage(1, when);
        WriteRecord(1, 1, record);
        return;
    }
    const int count = RecordCount(newest);
    const int header = PageHeaderAddress(newest);
    const bool sameInterval = m_memory.Byte(header + 6) == m_memory.Byte(ConsoleSettings::kIntervalValue)
        && m_memory.Byte(header + 7) == m_memory.Byte(ConsoleSettings::kIntervalUnit);
    if (count < kRecordsPerPage && sameInterval && FollowsNewest(when)) {
        SetRecordCount(newest, count + 1);
        WriteRecord(newest, count + 1, record);
        return;
    }
    const int page = NextPage(newest);
    StartPage(page, when);
    WriteRecord(page, 1, record);
}

bool HistoryRing::FollowsNewest(const QDateTime& when) const
{
    const auto newest = NewestRecordTime();
    const auto interval = ConsoleSettings::IntervalSeconds(m_memory.Byte(ConsoleSettings::kIntervalValue),
                                                           m_memory.Byte(ConsoleSettings::kIntervalUnit));
    if (!newest || !interval)
        return true;
    // Wall-clock fields only: the console knows no time zone.
    const auto wall = [](const QDateTime& time) { return QDateTime(time.date(), time.time(), QTimeZone::utc()); };
    return wall(*newest).addSecs(*interval) == wall(when);
}

void HistoryRing::Erase()
{
    for (int page = 1; page <= kPages; ++page)
        SetRecordCount(page, 0);
}

bool HistoryRing::InUse(int page) const
{
    return m_memory.Byte(PageTableAddress(page)) != kErased;
}

int HistoryRing::RecordCount(int page) const
{
    return InUse(page) ? std::min(m_memory.Byte(PageTableAddress(page)) + 1, kRecordsPerPage) : 0;
}

int HistoryRing::NewestPage() const
{
    int anyInUse = 0;
    for (int page = 1; page <= kPages; ++page) {
        if (!InUse(page))
            continue;
        if (!InUse(NextPage(page)))
            return page;
        anyInUse = page;
    }
    // Every page in use: nothing marks the newest, take the end of the ring.
    return anyInUse == 0 ? 0 : kPages;
}

void HistoryRing::LayOut(const HistoryLayout& layout)
{
    Erase();
    const int intervalSeconds = ConsoleSettings::IntervalSeconds(layout.intervalValue, layout.intervalUnit).value_or(0);
    std::function<HistoryRecord(int)> make = &HistoryLayout::SyntheticRecord;
    if (layout.makeRecord)
        make = layout.makeRecord;
    int index = 0;
    int page = layout.oldestPage;
    for (int n = 1; n <= layout.PagesInUse(); ++n, page = NextPage(page)) {
        const int count = n == layout.PagesInUse() ? layout.recordsInNewestPage : kRecordsPerPage;
        WritePageHeader(page, layout.firstRecordTime.addSecs(qint64{index} * intervalSeconds), layout.intervalValue,
                        layout.intervalUnit);
        SetRecordCount(page, count);
        for (int position = 1; position <= count; ++position)
            WriteRecord(page, position, make(index++));
    }
}

std::optional<QDateTime> HistoryRing::NewestRecordTime() const
{
    const int page = NewestPage();
    if (page == 0)
        return std::nullopt;
    const std::vector<std::uint8_t> header = m_memory.Read(PageHeaderAddress(page), 8);
    const QDate date(2000 + header[0], header[1], header[2]);
    const QTime time(header[3], header[4], header[5]);
    const auto interval = ConsoleSettings::IntervalSeconds(header[6], header[7]);
    if (!date.isValid() || !time.isValid() || !interval)
        return std::nullopt;
    return QDateTime(date, time).addSecs(qint64{RecordCount(page) - 1} * *interval);
}

void HistoryRing::WritePageHeader(int page, const QDateTime& firstRecord, int intervalValue, int intervalUnit)
{
    const QDate date = firstRecord.date();
    const QTime time = firstRecord.time();
    m_memory.Write(PageHeaderAddress(page),
                   std::array{static_cast<std::uint8_t>(date.year() - 2000), static_cast<std::uint8_t>(date.month()),
                              static_cast<std::uint8_t>(date.day()), static_cast<std::uint8_t>(time.hour()),
                              static_cast<std::uint8_t>(time.minute()), static_cast<std::uint8_t>(time.second()),
                              static_cast<std::uint8_t>(intervalValue), static_cast<std::uint8_t>(intervalUnit)});
}

void HistoryRing::SetPageInterval(int page, int intervalValue, int intervalUnit)
{
    m_memory.SetByte(PageHeaderAddress(page) + 6, static_cast<std::uint8_t>(intervalValue));
    m_memory.SetByte(PageHeaderAddress(page) + 7, static_cast<std::uint8_t>(intervalUnit));
}

void HistoryRing::SetRecordCount(int page, int count)
{
    m_memory.SetByte(PageTableAddress(page), count == 0 ? kErased : static_cast<std::uint8_t>(count - 1));
}

void HistoryRing::WriteRecord(int page, int position, const HistoryRecord& record)
{
    m_memory.Write(RecordAddress(page, position), record.Encode());
}

void HistoryRing::StartPage(int page, const QDateTime& firstRecord)
{
    WritePageHeader(page, firstRecord, m_memory.Byte(ConsoleSettings::kIntervalValue),
                    m_memory.Byte(ConsoleSettings::kIntervalUnit));
    SetRecordCount(page, 1);
    SetRecordCount(NextPage(page), 0);
}
