#include "link/ConsoleAddress.h"

#include <gtest/gtest.h>

namespace {

TEST(ConsoleAddress, ReadsWhatAPersonTypes)
{
    const struct {
        const char* text;
        std::optional<ConsoleAddress> address;
    } cases[] = {
        {"192.168.1.20", ConsoleAddress{QStringLiteral("192.168.1.20"), 45000}},
        {" 192.168.1.20:45001 ", ConsoleAddress{QStringLiteral("192.168.1.20"), 45001}},
        {"10.0.0.7:65535", ConsoleAddress{QStringLiteral("10.0.0.7"), 65535}},
        {"10.0.0.7:0", std::nullopt},
        {"10.0.0.7:65536", std::nullopt},
        {"10.0.0.7:", std::nullopt},
        {"10.0.0.7:port", std::nullopt},
        {"300.1.2.3", std::nullopt},
        {"10.1", std::nullopt}, // no shorthand: the address is shown and kept as typed
        {"console.local", std::nullopt},
        {"::1", std::nullopt},
        {"", std::nullopt},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ConsoleAddress::Parse(QString::fromUtf8(c.text), 45000), c.address) << c.text;
}

TEST(ConsoleAddress, TextReadsBackAsTheSameAddress)
{
    const ConsoleAddress address{QStringLiteral("192.168.1.20"), 45001};
    EXPECT_EQ(address.Text(), QStringLiteral("192.168.1.20:45001"));
    EXPECT_EQ(ConsoleAddress::Parse(address.Text(), 45000), address);
}

} // namespace
