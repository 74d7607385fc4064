// The window on a data folder whose console link the station service keeps:
// it says so, and opens only when the user wants the read-only views.
#include "HoldingService.h"

#include "app/CBrelvaneApp.h"
#include "store/CBrelvaneDoc.h"
#include "store/HistoryConsole.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QTemporaryDir>

#include <memory>

namespace {

class NoConsole : public HistoryConsole {
public:
    bool ReadMemoryHeader(std::span<std::uint8_t, kMemoryHeaderEnd>) override { return false; }
    bool ReadHistoryBlock(std::uint16_t, std::span<std::uint8_t>) override { return false; }
};

class ServiceHeldFolder : public testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(m_service.Running()) << m_service.Log().toStdString(); }

    std::unique_ptr<CBrelvaneApp> MakeProgram(BoxResult answer)
    {
        ProgramOptions options;
        options.dataDir = DataDir();
        CBrelvaneApp::Environment environment;
        environment.runtimeDir = m_runtime.path();
        environment.program = QStringLiteral("skyrill");
        environment.dialogs.chooseLanguage = [](const QString&, const InterfaceTexts&) {};
        environment.dialogs.pickAdapter = [this](StationLink&) {
            m_adapterAsked = true;
            return true;
        };
        environment.presentBox = [this, answer](const MessageBoxRequest& request) {
            m_boxTexts.append(request.text);
            return answer;
        };
        environment.discovery.localPort = 0;
        environment.startProgram = [](const QString&, const QStringList&) { return true; };
        return std::make_unique<CBrelvaneApp>(options, environment);
    }

    QString DataDir() const { return m_data.filePath(QStringLiteral("SkyrillWiFi")); }

    QTemporaryDir m_data;
    QTemporaryDir m_runtime;
    HoldingService m_service{DataDir()};
    QStringList m_boxTexts;
    bool m_adapterAsked = false;
};

TEST_F(ServiceHeldFolder, TheWindowSaysSoAndOpensReadOnlyWithoutTheLink)
{
    const auto program = MakeProgram(BoxResult::Yes);
    ASSERT_TRUE(program->InitInstance());
    ASSERT_EQ(m_boxTexts.size(), 1);
    EXPECT_TRUE(m_boxTexts.front().startsWith(QStringLiteral("The station service is running for this data folder")));
    EXPECT_TRUE(m_boxTexts.front().contains(QStringLiteral("skyrilld, PID %1").arg(m_service.Pid())))
        << m_boxTexts.front().toStdString();
    EXPECT_TRUE(program->ReadOnly());
    EXPECT_FALSE(m_adapterAsked); // no link: nothing to search with
    NoConsole console;
    EXPECT_EQ(program->Document()->DownloadHistory(console, std::chrono::milliseconds(1)), DownloadResult::Busy);
}

TEST_F(ServiceHeldFolder, NoWindowWhenTheUserDoesNotWantTheReadOnlyViews)
{
    EXPECT_FALSE(MakeProgram(BoxResult::No)->InitInstance());
    EXPECT_EQ(m_boxTexts.size(), 1);
}

} // namespace
