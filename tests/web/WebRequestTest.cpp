#include "web/HttpAddress.h"

#include <gtest/gtest.h>

TEST(HttpAddress, TakesALiteralAddressAndAPortOnly)
{
    struct Case {
        const char* text;
        const char* address; // nullptr: refused
        quint16 port;
    };
    const Case cases[] = {
        {"127.0.0.1:8080", "127.0.0.1", 8080},
        {"0.0.0.0:80", "0.0.0.0", 80},
        {"[::1]:8080", "::1", 8080},
        {"127.0.0.1", nullptr, 0},
        {"127.0.0.1:0", "127.0.0.1", 0},
        {"127.0.0.1:65536", nullptr, 0},
        {"localhost:8080", nullptr, 0},
        {"::1:8080", nullptr, 0},
        {":8080", nullptr, 0},
        {"127.0.0.1:80x", nullptr, 0},
    };
    for (const Case& c : cases) {
        const auto parsed = HttpAddress::Parse(QString::fromLatin1(c.text));
        ASSERT_EQ(parsed.has_value(), c.address != nullptr) << c.text;
        if (parsed) {
            EXPECT_EQ(parsed->address, QHostAddress(QString::fromLatin1(c.address))) << c.text;
            EXPECT_EQ(parsed->port, c.port) << c.text;
        }
    }
}
