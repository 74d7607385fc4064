#include "EnglishTexts.h"
#include "app/LocalIP.h"
#include "settings/PrivateProfile.h"
#include "app/Selectdev.h"
#include "link/StationLink.h"
#include "resources/ControlId.h"
#include "settings/ChosenStation.h"
#include "texts/TextId.h"

#include <gtest/gtest.h>

#include <QComboBox>
#include <QLabel>
#include <QTest>
#include <QPushButton>
#include <QTemporaryDir>

namespace {

AdapterTable TwoAdapters()
{
    return {{QStringLiteral("192.168.1.20"), QStringLiteral("10.0.0.5")}, {0xC0A801FFU, 0x0A0000FFU}};
}

TEST(LocalIPPicker, OkHandsTheChosenAddressAndItsIndexToDiscovery)
{
    StationLink link;
    LocalIP picker(link, nullptr, TwoAdapters);
    auto* list = FindControl<QComboBox>(&picker, LocalIP::kAddressList);
    ASSERT_EQ(list->count(), 2);
    EXPECT_EQ(list->currentIndex(), 0);
    list->setCurrentIndex(1);
    FindControl<QPushButton>(&picker, LocalIP::kOk)->click();
    EXPECT_EQ(picker.result(), QDialog::Accepted);
    EXPECT_EQ(link.Directory().BindAddress(), QStringLiteral("10.0.0.5"));
    EXPECT_EQ(link.Directory().BroadcastIndex(), 1);
    EXPECT_EQ(link.Directory().DiscoveryDestination(), std::optional<std::uint32_t>(0x0A0000FFU));
}

TEST(LocalIPPicker, OffersTheAddressUsedBeforeElseTheFirstThatIsNotLoopback)
{
    const auto adapters = [] {
        return AdapterTable{{QStringLiteral("127.0.0.1"), QStringLiteral("192.168.1.20"), QStringLiteral("10.0.0.5")},
                            {0x7F000001U, 0xC0A801FFU, 0x0A0000FFU}};
    };
    const struct {
        const char* usedBefore;
        int offered;
    } cases[] = {{"", 1}, {"10.0.0.5", 2}, {"127.0.0.1", 0}, {"172.16.0.9", 1}};
    for (const auto& c : cases) {
        StationLink link;
        link.Directory().ChooseAdapter(QString::fromLatin1(c.usedBefore), -1); // as start-up does
        LocalIP picker(link, nullptr, adapters);
        EXPECT_EQ(FindControl<QComboBox>(&picker, LocalIP::kAddressList)->currentIndex(), c.offered) << c.usedBefore;
    }
}

TEST(LocalIPPicker, WithoutAnyAddressItConfirmsItselfUnseen)
{
    StationLink link;
    LocalIP picker(link, nullptr, [] { return AdapterTable{}; });
    EXPECT_EQ(picker.exec(), QDialog::Accepted);
    EXPECT_FALSE(picker.isVisible());
    EXPECT_TRUE(link.Directory().BindAddress().isEmpty());
    EXPECT_EQ(link.Directory().BroadcastIndex(), -1);
    EXPECT_FALSE(link.Directory().DiscoveryDestination().has_value());
}

TEST(LocalIPPicker, AnAddressGivenBeforehandIsChosenOnlyWhenAnAdapterHasIt)
{
    StationLink link;
    EXPECT_FALSE(LocalIP::ChooseAddress(link, QStringLiteral("172.16.0.9"), TwoAdapters));
    EXPECT_TRUE(link.Directory().BindAddress().isEmpty());
    EXPECT_FALSE(link.Directory().DiscoveryDestination().has_value());

    EXPECT_TRUE(LocalIP::ChooseAddress(link, QStringLiteral("10.0.0.5"), TwoAdapters));
    EXPECT_EQ(link.Directory().BindAddress(), QStringLiteral("10.0.0.5"));
    EXPECT_EQ(link.Directory().BroadcastIndex(), 1);
    EXPECT_EQ(link.Directory().DiscoveryDestination(), std::optional<std::uint32_t>(0x0A0000FFU));
}

class ConsolePicker : public testing::Test {
protected:
    void SetUp() override
    {
        m_link.Directory().SetRememberStation(
            [this](const QString& name, const QString&) { ChosenStation::Remember(m_settings, name); });
        m_link.Directory().StationHeard(QStringLiteral("B"), QStringLiteral("127.0.0.2"));
        m_link.Directory().StationHeard(QStringLiteral("A"), QStringLiteral("127.0.0.3"));
    }

    // As after a connection to the console: it is the configured one.
    void ConnectedTo(const QString& name)
    {
        m_link.Directory().SetConfiguredName(name);
        m_link.Directory().StationHeard(name, m_link.Directory().Stations().at(name));
    }

    QString StoredDevice() const
    {
        return PrivateProfile::ReadString(m_settings, QStringLiteral("DEV"), QStringLiteral("DEV"));
    }

    QTemporaryDir m_dir;
    QString m_settings = m_dir.filePath(QStringLiteral("Main.ini"));
    StationLink m_link;
};

TEST_F(ConsolePicker, ListsConsolesByNameAndPreselectsTheCurrentOne)
{
    ConnectedTo(QStringLiteral("B"));
    Selectdev picker(m_link, EnglishTexts());
    auto* list = FindControl<QComboBox>(&picker, Selectdev::kDeviceList);
    ASSERT_EQ(list->count(), 2);
    EXPECT_EQ(list->itemText(0), QStringLiteral("A"));
    EXPECT_EQ(list->itemText(1), QStringLiteral("B"));
    EXPECT_EQ(list->currentIndex(), 1);
}

TEST_F(ConsolePicker, ChoosingAnotherConsoleSwitchesToItsAddress)
{
    ConnectedTo(QStringLiteral("B"));
    Selectdev picker(m_link, EnglishTexts());
    FindControl<QComboBox>(&picker, Selectdev::kDeviceList)->setCurrentIndex(0);
    FindControl<QPushButton>(&picker, Selectdev::kOk)->click();
    EXPECT_EQ(picker.result(), QDialog::Accepted);
    EXPECT_EQ(m_link.Directory().CurrentName(), QStringLiteral("A"));
    EXPECT_EQ(m_link.Directory().CurrentAddress(), QStringLiteral("127.0.0.3"));
    EXPECT_TRUE(m_link.Connection().Disconnected());
    EXPECT_EQ(StoredDevice(), QStringLiteral("A"));
}

TEST_F(ConsolePicker, ChoosingTheConfiguredConsoleKeepsItsAddress)
{
    ConnectedTo(QStringLiteral("B"));
    Selectdev picker(m_link, EnglishTexts());
    FindControl<QPushButton>(&picker, Selectdev::kOk)->click();
    EXPECT_EQ(m_link.Directory().CurrentAddress(), QStringLiteral("127.0.0.2"));
    EXPECT_EQ(StoredDevice(), QStringLiteral("B"));
}

TEST_F(ConsolePicker, AnEmptyListOffersNothingToConfirm)
{
    StationLink empty;
    empty.Directory().SetRememberStation(
        [this](const QString& name, const QString&) { ChosenStation::Remember(m_settings, name); });
    Selectdev picker(empty, EnglishTexts());
    auto* ok = FindControl<QPushButton>(&picker, Selectdev::kOk);
    EXPECT_FALSE(ok->isEnabled());
    ok->click();
    EXPECT_NE(picker.result(), QDialog::Accepted);
    EXPECT_TRUE(StoredDevice().isEmpty());
}

TEST_F(ConsolePicker, SearchAgainSaysWhenTheSearchHasEnded)
{
    ConnectedTo(QStringLiteral("B"));
    Selectdev picker(m_link, EnglishTexts(), nullptr, std::chrono::milliseconds(20));
    auto* message = FindControl<QLabel>(&picker, Selectdev::kMessage);
    FindControl<QPushButton>(&picker, Selectdev::kSearchAgain)->click();
    EXPECT_EQ(message->text(), EnglishTexts().Text(TextId::SearchingForConsoles));
    EXPECT_TRUE(QTest::qWaitFor([&] { return message->text() != EnglishTexts().Text(TextId::SearchingForConsoles); }));
    EXPECT_EQ(message->text(), EnglishTexts().Text(TextId::SearchEnded).arg(2));
}

} // namespace
