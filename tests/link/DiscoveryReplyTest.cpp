#include "link/DiscoveryReply.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using Bytes = std::vector<std::uint8_t>;

// A reply: FF FF 12, filler up to offset 17, the name length, then `carried` bytes of the name.
Bytes Reply(const std::string& name, std::size_t carried, std::uint8_t third = 0x12)
{
    Bytes reply(17, 0x00);
    reply[0] = 0xFF;
    reply[1] = 0xFF;
    reply[2] = third;
    reply.push_back(static_cast<std::uint8_t>(name.size()));
    reply.insert(reply.end(), name.begin(), name.begin() + static_cast<std::ptrdiff_t>(carried));
    return reply;
}

struct ReplyCase {
    const char* what;
    Bytes datagram;
    std::optional<QString> name;

    friend void PrintTo(const ReplyCase& c, std::ostream* out) { *out << c.what; }
};

class DiscoveryReplies : public testing::TestWithParam<ReplyCase> { };

TEST_P(DiscoveryReplies, NameTakenOnlyFromAWholeReply)
{
    EXPECT_EQ(DiscoveryReply::ConsoleName(GetParam().datagram), GetParam().name);
}

INSTANTIATE_TEST_SUITE_P(Replies, DiscoveryReplies,
                         testing::Values(ReplyCase{"whole", Reply("WS-Garden", 9), QStringLiteral("WS-Garden")},
                                         ReplyCase{"trailing bytes ignored",
                                                   [] {
                                                       auto r = Reply("Roof", 4);
                                                       r.push_back(0x55);
                                                       return r;
                                                   }(),
                                                   QStringLiteral("Roof")},
                                         ReplyCase{"empty name", Reply("", 0), QString()},
                                         ReplyCase{"name cut short", Reply("WS-Garden", 5), std::nullopt},
                                         ReplyCase{"no length byte", Bytes{0xFF, 0xFF, 0x12, 0x00, 0x04, 0x16},
                                                   std::nullopt},
                                         ReplyCase{"not a discovery frame", Reply("Roof", 4, 0x0B), std::nullopt},
                                         ReplyCase{"empty datagram", Bytes{}, std::nullopt}));

TEST(DiscoveryReply, AddressTextIsDottedDecimal)
{
    EXPECT_EQ(DiscoveryReply::AddressText(0x7F000001), QStringLiteral("127.0.0.1"));
    EXPECT_EQ(DiscoveryReply::AddressText(0xC0A8FE0A), QStringLiteral("192.168.254.10"));
}

} // namespace
