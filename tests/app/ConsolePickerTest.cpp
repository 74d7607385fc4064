// The console picker's way to a console that discovery does not find: an
// address typed and tried, and a search asked for again.
#include "ClosedPort.h"
#include "EnglishTexts.h"

#include "app/Selectdev.h"
#include "link/StationLink.h"
#include "resources/ControlId.h"
#include "settings/ChosenStation.h"
#include "texts/InterfaceLanguage.h"
#include "texts/TextId.h"
#include "tools/simulator/ConsoleSimulator.h"

#include <gtest/gtest.h>

#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTest>

namespace {

constexpr int kPatienceMs = 10000;

class ConsolePickerByAddress : public testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_console.Start());
        m_link.Directory().SetRememberStation([this](const QString& name, const QString& address) {
            ChosenStation::Remember(m_settings, name);
            ChosenStation::RememberAddress(m_settings, address);
        });
    }

    static void TryAddress(Selectdev& picker, const QString& host, int port)
    {
        FindControl<QLineEdit>(&picker, Selectdev::kAddress)->setText(host);
        FindControl<QSpinBox>(&picker, Selectdev::kPort)->setValue(port);
        FindControl<QPushButton>(&picker, Selectdev::kConnect)->click();
    }

    static QString Message(const Selectdev& picker)
    {
        return FindControl<QLabel>(&picker, Selectdev::kMessage)->text();
    }

    // Waits, the window's events running, until the try has an outcome.
    static bool TryEnded(const Selectdev& picker)
    {
        return QTest::qWaitFor(
            [&] {
                return picker.result() == QDialog::Accepted
                    || FindControl<QPushButton>(&picker, Selectdev::kConnect)->isEnabled();
            },
            kPatienceMs);
    }

    ConsoleSimulator m_console{{.tcpPort = 0, .discoveryPort = 0}};
    QTemporaryDir m_dir;
    QString m_settings = m_dir.filePath(QStringLiteral("Main.ini"));
    StationLink m_link;
};

TEST_F(ConsolePickerByAddress, ATypedAddressThatAnswersIsChosenAndRememberedForTheNextStart)
{
    Selectdev picker(m_link, EnglishTexts());
    TryAddress(picker, QStringLiteral("127.0.0.1"), m_console.TcpPort());
    ASSERT_TRUE(TryEnded(picker));
    ASSERT_EQ(picker.result(), QDialog::Accepted) << Message(picker).toStdString();
    EXPECT_EQ(m_link.Directory().Chosen().address, QStringLiteral("127.0.0.1"));
    EXPECT_EQ(m_link.Directory().Chosen().port, m_console.TcpPort());
    EXPECT_EQ(ChosenStation::ReadAddress(m_settings), QStringLiteral("127.0.0.1:%1").arg(m_console.TcpPort()));

    // A later start takes the console from Main.ini before discovery has heard anything.
    StationLink later;
    const auto remembered = ConsoleAddress::Parse(ChosenStation::ReadAddress(m_settings), later.Options().consolePort);
    ASSERT_TRUE(remembered);
    later.Directory().UseRememberedAddress(*remembered, ChosenStation::Read(m_settings));
    EXPECT_TRUE(later.ConnectStation());
}

TEST_F(ConsolePickerByAddress, AnAddressWhereNoConsoleAnswersSaysWhyAndKeepsThePickerOpen)
{
    const ClosedPort closed;
    const struct {
        QString host;
        int port;
        QString message;
    } cases[] = {
        {QStringLiteral("127.0.0.1"), closed.Port(),
         QStringLiteral("Cannot connect to 127.0.0.1:%1: connection refused").arg(closed.Port())},
        {QStringLiteral("300.1.2.3"), 45000, QStringLiteral("Cannot connect to 300.1.2.3: not an IPv4 address")},
        {QStringLiteral("weather station"), 45000,
         QStringLiteral("Cannot connect to weather station: not an IPv4 address")},
    };
    for (const auto& c : cases) {
        Selectdev picker(m_link, EnglishTexts());
        TryAddress(picker, c.host, c.port);
        ASSERT_TRUE(TryEnded(picker)) << c.host.toStdString();
        EXPECT_NE(picker.result(), QDialog::Accepted) << c.host.toStdString();
        EXPECT_EQ(Message(picker), c.message);
    }
    EXPECT_TRUE(m_link.Directory().CurrentAddress().isEmpty());
    EXPECT_TRUE(ChosenStation::ReadAddress(m_settings).isEmpty());
}

TEST_F(ConsolePickerByAddress, SearchAgainAsksDiscoveryAndTheListTakesInConsolesHeardMeanwhile)
{
    Selectdev picker(m_link, EnglishTexts());
    auto* list = FindControl<QComboBox>(&picker, Selectdev::kDeviceList);
    auto* ok = FindControl<QPushButton>(&picker, Selectdev::kOk);
    EXPECT_FALSE(ok->isEnabled());
    FindControl<QPushButton>(&picker, Selectdev::kSearchAgain)->click();
    EXPECT_TRUE(m_link.Directory().TakeSearchRequest());
    EXPECT_EQ(Message(picker), QStringLiteral("Searching for consoles …"));

    m_link.Directory().StationHeard(QStringLiteral("Garden"), QStringLiteral("127.0.0.2"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return list->count() == 1; }, kPatienceMs));
    EXPECT_EQ(list->currentText(), QStringLiteral("Garden"));
    EXPECT_TRUE(ok->isEnabled());
}

TEST(ConsolePickerTexts, EveryLanguageWordsTheAddressBoxAndItsMessages)
{
    InterfaceTexts english;
    ASSERT_TRUE(english.Load(InterfaceLanguage::kEnglish));
    for (const InterfaceLanguage::Language& language : InterfaceLanguage::All()) {
        const char* identifier = language.mainIniName;
        InterfaceTexts texts;
        ASSERT_TRUE(texts.Load(language.identifier));
        for (int id = TextId::IpAddress; id <= TextId::SearchingForConsoles; ++id) {
            const QString text = texts.Text(id);
            EXPECT_FALSE(text.isEmpty()) << identifier << ' ' << id;
            for (const QString& placeholder : {QStringLiteral("%1"), QStringLiteral("%2")})
                EXPECT_EQ(text.contains(placeholder), english.Text(id).contains(placeholder))
                    << identifier << ' ' << id;
        }
    }
}

// The picker as a person sees it, drawn offscreen; the picture is left in the
// test's folder for a look.
TEST(ConsolePickerPicture, ShowsTheListTheAddressBoxAndTheirButtons)
{
    StationLink link;
    link.Directory().StationHeard(QStringLiteral("Garden"), QStringLiteral("192.168.1.20"));
    Selectdev picker(link, EnglishTexts());
    picker.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&picker));

    const QImage picture = picker.grab().toImage();
    picture.save(QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("ConsolePicker.png")));
    EXPECT_GE(picture.width(), 300);
    EXPECT_LE(picture.width(), 800);
    EXPECT_LE(picture.height(), 300);
    const QRect inside = picker.rect();
    for (int id : {Selectdev::kDeviceList, Selectdev::kSearchAgain, Selectdev::kAddress, Selectdev::kPort,
                   Selectdev::kConnect, Selectdev::kOk}) {
        const auto* control = FindControl<QWidget>(&picker, id);
        ASSERT_NE(control, nullptr) << id;
        EXPECT_TRUE(control->isVisible()) << id;
        EXPECT_TRUE(inside.contains(control->geometry())) << id;
    }
    EXPECT_EQ(FindControl<QComboBox>(&picker, Selectdev::kDeviceList)->currentText(), QStringLiteral("Garden"));
    EXPECT_EQ(FindControl<QSpinBox>(&picker, Selectdev::kPort)->value(), 45000);
    EXPECT_EQ(FindControl<QPushButton>(&picker, Selectdev::kSearchAgain)->text(), QStringLiteral("Search again"));
}

} // namespace
