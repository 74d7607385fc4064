#include "tools/simulator/ConsoleCommands.h"

#include "tools/simulator/ConsoleSettings.h"

#include "tools/simulator/HistoryRing.h"
#include "tools/simulator/ItemList.h"

namespace ConsoleCommands {
namespace {

bool FitsInMemory(const TunnelRequest& request)
{
    return request.count > 0 && request.address + request.count <= ConsoleMemory::kSize;
}

std::vector<std::uint8_t> MemoryEcho(const TunnelRequest& request)
{
    return {request.command, static_cast<std::uint8_t>(request.address >> 8),
            static_cast<std::uint8_t>(request.address), static_cast<std::uint8_t>(request.count)};
}

} // namespace

std::optional<std::vector<std::uint8_t>> Answer(const TunnelRequest& request, ConsoleState& state,
                                                const QTime& timeOfDay)
{
    switch (request.command) {
    case TunnelRequest::kReadMemory: {
        if (!FitsInMemory(request))
            return std::nullopt;
        auto answer = MemoryEcho(request);
        const auto bytes = state.Memory.Read(request.address, request.count);
        answer.insert(answer.end(), bytes.begin(), bytes.end());
        return answer;
    }
    case TunnelRequest::kWriteMemory:
        if (!FitsInMemory(request))
            return std::nullopt;
        state.Memory.Write(request.address, request.data);
        if (ConsoleSettings::TouchesRainTotals(request.address, static_cast<int>(request.data.size())))
            state.TakeRainTotalsFromMemory();
        return MemoryEcho(request);
    case kClearDayExtremes:
        state.RestartDayExtremes(timeOfDay.hour(), timeOfDay.minute());
        return std::vector{request.command};
    case kClearHistory: HistoryRing(state.Memory).Erase(); return std::vector{request.command};
    default: break;
    }
    const ItemSet* set = state.SetAnsweredBy(request.command);
    if (set == nullptr)
        return std::nullopt;
    auto answer = ItemList::Encode(request.command, *set);
    answer.insert(answer.begin(), request.command);
    return answer;
}

} // namespace ConsoleCommands
