#include "link/ConsoleJob.h"

#include "link/ConsoleBusyLock.h"
#include "link/StationLink.h"
#include "link/ViewMessages.h"
#include "station/Decoders.h"
#include "station/MessageBoxes.h"
#include "station/SharedStationData.h"

#include <array>

ConsoleJob::ConsoleJob(const JobEnvironment& environment, const StationData& block)
    : m_environment(environment)
    , m_block(block)
    , m_writer(environment.link)
    , m_reader(environment.link, environment.readWaits)
{
}

void ConsoleJob::Run(const std::stop_token& stop)
{
    bool succeeded = false;
    {
        if (m_environment.waitingForConsole && m_environment.link.Connection().ConsoleBusy())
            m_environment.waitingForConsole();
        const ConsoleBusyLock busy(m_environment.link, m_environment.busyPoll, stop);
        if (!busy.Owns())
            return;
        succeeded = Operate(stop);
    }
    if (stop.stop_requested())
        return;

    MessageBoxRequest box;
    box.text = succeeded ? m_environment.successText : m_environment.failureText;
    box.icon = succeeded ? BoxIcon::Information : BoxIcon::Error;
    // Told without waiting: the live read that shows the job's effect follows at once.
    m_environment.boxes.Notify(box);
    Finish(succeeded);
}

void ConsoleJob::Finish(bool)
{
    m_environment.requestLiveRead();
}

bool ConsoleJob::WithOneRetry(const std::stop_token& stop, const std::function<bool()>& operation)
{
    return operation() || (!stop.stop_requested() && operation());
}

void ConsoleJob::RefreshDocumentSettings()
{
    std::array<std::uint8_t, kSettingsImageSize> image{};
    if (!m_reader.ReadSettingsImage(image))
        return;
    // Decoded in one step under the document's lock: a paint sees the old
    // settings or the new ones, never a mixture.
    m_environment.station.Modify([&image](StationData& document) { DecodeSettingsImage(image, document); });
}
