#include "CaseName.h"

#include "service/ServiceOptions.h"

#include <gtest/gtest.h>

#include <ostream>

namespace {

struct OptionsCase {
    const char* name;
    QStringList arguments;
    int exitCode; // -1: the service runs
    const char* said;

    friend void PrintTo(const OptionsCase& c, std::ostream* out) { *out << c.name; }
};

class ServiceCommandLine : public testing::TestWithParam<OptionsCase> { };

// skyrilld answers as skyrill-cli does: 0 after help and version, 2 for a
// command line it cannot use, named on the error stream.
TEST_P(ServiceCommandLine, AnswersOrRefusesAsSkyrillCliDoes)
{
    const OptionsCase& c = GetParam();
    QString out;
    QString err;
    QTextStream outStream(&out);
    QTextStream errStream(&err);
    const auto parsed
        = ServiceOptions::Parse(QStringList{QStringLiteral("skyrilld")} + c.arguments, outStream, errStream);
    const int* exitCode = std::get_if<int>(&parsed);
    EXPECT_EQ(exitCode != nullptr ? *exitCode : -1, c.exitCode);
    EXPECT_TRUE((out + err).contains(QString::fromUtf8(c.said))) << (out + err).toStdString();
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ServiceCommandLine,
    testing::Values(
        OptionsCase{"Help", {QStringLiteral("--help")}, 0, "--log-level <level>"},
        OptionsCase{"Version", {QStringLiteral("--version")}, 0, "skyrilld " SKYRILL_VERSION},
        OptionsCase{"BadConsolePort",
                    {QStringLiteral("--console"), QStringLiteral("10.0.0.7:0")},
                    2,
                    "skyrilld: --console needs"},
        OptionsCase{"UnknownLevel", {QStringLiteral("--log-level"), QStringLiteral("loud")}, 2, "not \"loud\""},
        OptionsCase{"DemoWithBind",
                    {QStringLiteral("--demo"), QStringLiteral("--bind"), QStringLiteral("10.0.0.2")},
                    2,
                    "takes neither"},
        OptionsCase{"HttpWithoutPort",
                    {QStringLiteral("--http"), QStringLiteral("127.0.0.1")},
                    2,
                    "--http wants a literal address and a port"},
        OptionsCase{
            "HttpByName", {QStringLiteral("--http"), QStringLiteral("localhost:8080")}, 2, "not \"localhost:8080\""},
        OptionsCase{"StrayArgument", {QStringLiteral("extra")}, 2, "unexpected argument \"extra\""},
        OptionsCase{"UnknownOption", {QStringLiteral("--frobnicate")}, 2, "skyrilld: Unknown option"},
        OptionsCase{"Runs",
                    {QStringLiteral("--console"), QStringLiteral("10.0.0.7"), QStringLiteral("--log-level"),
                     QStringLiteral("debug")},
                    -1,
                    ""}),
    CaseName{});

TEST(ServiceCommandLine, TakesTheConsoleTheFolderAndTheLevel)
{
    QString ignored;
    QTextStream stream(&ignored);
    const auto parsed = ServiceOptions::Parse(
        {QStringLiteral("skyrilld"), QStringLiteral("--data-dir"), QStringLiteral("/srv/weather"),
         QStringLiteral("--console"), QStringLiteral("10.0.0.7"), QStringLiteral("--log-level"),
         QStringLiteral("warning"), QStringLiteral("--http"), QStringLiteral("0.0.0.0:8080")},
        stream, stream);
    ASSERT_TRUE(std::holds_alternative<ServiceOptions>(parsed));
    const auto& options = std::get<ServiceOptions>(parsed);
    EXPECT_EQ(options.dataDir, QStringLiteral("/srv/weather"));
    EXPECT_EQ(options.console, (ConsoleAddress{QStringLiteral("10.0.0.7"), 45000}));
    EXPECT_EQ(options.logLevel, LogLevel::Warning);
    ASSERT_TRUE(options.http);
    EXPECT_EQ(options.http->address, QHostAddress(QHostAddress::AnyIPv4));
    EXPECT_EQ(options.http->port, 8080);
}

} // namespace
