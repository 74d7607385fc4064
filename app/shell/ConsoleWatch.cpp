#include "app/shell/ConsoleWatch.h"

#include "link/StationLink.h"

ConsoleWatch::Sample ConsoleWatch::Read(const StationLink& link)
{
    const StationDirectory::Choice chosen = link.Directory().Chosen();
    Sample sample;
    sample.connected = !chosen.address.isEmpty() && !link.Connection().Disconnected();
    sample.name = chosen.name;
    if (!chosen.address.isEmpty()) {
        const std::uint16_t port = chosen.port != 0 ? chosen.port : link.Options().consolePort;
        sample.address = ConsoleAddress{chosen.address, port}.Text();
    }
    sample.answers = static_cast<int>(link.Directory().Stations().size());
    return sample;
}

bool ConsoleWatch::Connected(const StationLink& link)
{
    return !link.Directory().CurrentAddress().isEmpty() && !link.Connection().Disconnected();
}

ConsoleWatch::ConsoleWatch(QDateTime start, std::chrono::milliseconds searchTime)
    : m_start(std::move(start))
    , m_searchTime(searchTime)
{
}

ConsoleStatus ConsoleWatch::Update(const Sample& sample, const QDateTime& now)
{
    using State = ConsoleStatus::State;
    m_heardAny = m_heardAny || sample.answers > 0;
    if (sample.connected) {
        m_lastAnswered = now;
        return {.state = State::Connected, .name = sample.name, .address = sample.address};
    }
    if (m_lastAnswered)
        return {.state = State::NotAnswering, .since = *m_lastAnswered};
    if (SearchOver(now) && !sample.address.isEmpty())
        return {.state = State::NotAnswering, .since = m_start}; // tried since the start, never answered
    if (SearchOver(now) && sample.answers == 0)
        return {.state = State::NoneFound};
    return {.state = State::Searching, .answers = sample.answers};
}

bool ConsoleWatch::TakeNoneFoundNotice(const QDateTime& now)
{
    if (m_noticeGiven || m_heardAny || m_lastAnswered || !SearchOver(now))
        return false;
    m_noticeGiven = true;
    return true;
}

bool ConsoleWatch::SearchOver(const QDateTime& now) const
{
    return m_start.msecsTo(now) >= m_searchTime.count();
}
