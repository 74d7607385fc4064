#include "tools/simulator/ItemSet.h"

void ItemSet::Set(ItemCode code, double value)
{
    SlotOf(code).value = value;
}

void ItemSet::SetMissing(ItemCode code)
{
    SlotOf(code).value.reset();
}

std::optional<double> ItemSet::Value(ItemCode code) const
{
    return SlotOf(code).value;
}

void ItemSet::SetTime(ItemCode code, int hour, int minute)
{
    Slot& slot = SlotOf(code);
    slot.hour = static_cast<std::uint8_t>(hour);
    slot.minute = static_cast<std::uint8_t>(minute);
}

std::uint8_t ItemSet::Hour(ItemCode code) const
{
    return SlotOf(code).hour;
}

std::uint8_t ItemSet::Minute(ItemCode code) const
{
    return SlotOf(code).minute;
}

const ItemSet::Slot& ItemSet::SlotOf(ItemCode code) const
{
    return m_slots.at(static_cast<std::size_t>(code));
}

ItemSet::Slot& ItemSet::SlotOf(ItemCode code)
{
    return m_slots.at(static_cast<std::size_t>(code));
}
