#include "app/shell/ProgramOptions.h"

#include <gtest/gtest.h>

namespace {

std::variant<ProgramOptions, int> Parse(QStringList arguments)
{
    arguments.prepend(QStringLiteral("skyrill"));
    return ProgramOptions::Parse(arguments);
}

TEST(ProgramOptions, ReadsEachOption)
{
    const auto parsed = Parse({QStringLiteral("--data-dir"), QStringLiteral("station data"), QStringLiteral("--bind"),
                               QStringLiteral("192.168.1.20")});
    ASSERT_TRUE(std::holds_alternative<ProgramOptions>(parsed));
    const auto& options = std::get<ProgramOptions>(parsed);
    EXPECT_EQ(options.dataDir, QStringLiteral("station data"));
    EXPECT_EQ(options.bindAddress, QStringLiteral("192.168.1.20"));
    EXPECT_FALSE(options.demo);

    const auto demo = Parse({QStringLiteral("--demo"), QStringLiteral("--screenshot"), QStringLiteral("shot.png")});
    ASSERT_TRUE(std::holds_alternative<ProgramOptions>(demo));
    EXPECT_TRUE(std::get<ProgramOptions>(demo).demo);
    EXPECT_EQ(std::get<ProgramOptions>(demo).screenshotPath, QStringLiteral("shot.png"));

    const auto console = Parse({QStringLiteral("--console"), QStringLiteral("192.168.1.20:45001")});
    ASSERT_TRUE(std::holds_alternative<ProgramOptions>(console));
    EXPECT_EQ(std::get<ProgramOptions>(console).console, (ConsoleAddress{QStringLiteral("192.168.1.20"), 45001}));
    const auto defaultPort = Parse({QStringLiteral("--console"), QStringLiteral("10.0.0.7")});
    ASSERT_TRUE(std::holds_alternative<ProgramOptions>(defaultPort));
    EXPECT_EQ(std::get<ProgramOptions>(defaultPort).console, (ConsoleAddress{QStringLiteral("10.0.0.7"), 45000}));
}

TEST(ProgramOptions, EndsAtOnceForHelpAndForCommandLinesThatMakeNoSense)
{
    const struct {
        QStringList arguments;
        int exitCode;
    } cases[] = {
        {{QStringLiteral("--help")}, 0},
        {{QStringLiteral("--bind"), QStringLiteral("10.0.0.5"), QStringLiteral("--demo")}, 1},
        {{QStringLiteral("--screenshot"), QStringLiteral("shot.png")}, 1},
        {{QStringLiteral("--no-such-option")}, 1},
        {{QStringLiteral("stray")}, 1},
        {{QStringLiteral("--console"), QStringLiteral("console.local")}, 1},
        {{QStringLiteral("--console"), QStringLiteral("10.0.0.7:0")}, 1},
        {{QStringLiteral("--console"), QStringLiteral("10.0.0.7"), QStringLiteral("--demo")}, 1},
    };
    for (const auto& c : cases) {
        const auto parsed = Parse(c.arguments);
        ASSERT_TRUE(std::holds_alternative<int>(parsed)) << c.arguments.join(u' ').toStdString();
        EXPECT_EQ(std::get<int>(parsed), c.exitCode) << c.arguments.join(u' ').toStdString();
    }
}

TEST(ProgramOptions, AnEmptyDataFolderIsRefusedWithTheCommandLineToolsUsageCode)
{
    for (const QString& folder : {QString(), QStringLiteral("  ")}) {
        const auto parsed = Parse({QStringLiteral("--data-dir"), folder});
        ASSERT_TRUE(std::holds_alternative<int>(parsed));
        EXPECT_EQ(std::get<int>(parsed), 2);
    }
}

} // namespace
