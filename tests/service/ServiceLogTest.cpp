#include "service/ServiceLog.h"

#include <cstdio>

#include <QLoggingCategory>

#include <gtest/gtest.h>

namespace {

Q_LOGGING_CATEGORY(TestCategory, "skyrill.test")

// One line per event in the form journald takes, below the level left out,
// Qt's own messages routed into the same form, a line break never splitting an event.
TEST(ServiceLog, OneLinePerEventQtMessagesIncluded)
{
    std::FILE* file = std::tmpfile();
    {
        ServiceLog log(LogLevel::Info, file);
        log.Route();
        log.Write(LogLevel::Warning, "link", QStringLiteral("the console stopped answering"));
        log.Write(LogLevel::Debug, "live", QStringLiteral("left out"));
        log.Write(LogLevel::Info, "download", QStringLiteral("two\nlines"));
        qCWarning(TestCategory) << "from Qt";
        qWarning("plain Qt warning");
        qDebug("left out too");
    }
    qWarning("after the log went: not routed"); // the default handler is back
    std::rewind(file);
    QByteArray text(4096, '\0');
    text.truncate(static_cast<qsizetype>(std::fread(text.data(), 1, static_cast<std::size_t>(text.size()), file)));
    std::fclose(file);
    EXPECT_EQ(QString::fromUtf8(text),
              QStringLiteral("warning link: the console stopped answering\n"
                             "info download: two lines\n"
                             "warning skyrill.test: from Qt\n"
                             "warning qt: plain Qt warning\n"));
}

TEST(ServiceLog, LevelsByName)
{
    EXPECT_EQ(ServiceLog::ParseLevel(QStringLiteral("debug")), LogLevel::Debug);
    EXPECT_EQ(ServiceLog::ParseLevel(QStringLiteral("error")), LogLevel::Error);
    EXPECT_EQ(ServiceLog::ParseLevel(QStringLiteral("Info")), std::nullopt);
}

} // namespace
