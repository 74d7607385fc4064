#include "app/shell/CopyDataChannel.h"
#include "tools/simulator/CoreApplicationForTests.h"

#include <gtest/gtest.h>

#include <QEventLoop>
#include <QFile>
#include <QLocalSocket>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTimer>

#include <chrono>

namespace {

QByteArray Utf16(const char16_t* text, qsizetype units)
{
    return QByteArray(reinterpret_cast<const char*>(text), units * 2);
}

struct BlockCase {
    const char* name;
    QByteArray block;
    QString text;
};

TEST(CopyDataChannel, BlockTextTakesHalfTheLengthInCharactersUpToTheFirstNul)
{
    const BlockCase cases[] = {
        {"four bytes of a longer text", Utf16(u"abcdef", 2), QStringLiteral("ab")},
        {"an odd length drops the half character", Utf16(u"abcdef", 3).left(5), QStringLiteral("ab")},
        {"a NUL ends the text", Utf16(u"a\0bc", 4), QStringLiteral("a")},
        {"no characters", QByteArray(1, 'a'), QString()},
        {"beyond the Latin letters", Utf16(u"\u00b0C \u4e2d", 4), QStringLiteral("\u00b0C \u4e2d")},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CopyDataChannel::BlockText(c.block), c.text) << c.name;
}

class CopyDataChannelOnSocket : public testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(m_channel.Listen(m_dir.path())); }

    void Connect()
    {
        m_sender.connectToServer(CopyDataChannel::ServerPath(m_dir.path()));
        ASSERT_TRUE(m_sender.waitForConnected(5000));
    }

    QTemporaryDir m_dir;
    CopyDataChannel m_channel;
    QLocalSocket m_sender;
};

TEST_F(CopyDataChannelOnSocket, ShowsTheTextASenderStatesThePartOf)
{
    QSignalSpy received(&m_channel, &CopyDataChannel::textReceived);
    Connect();
    // The sender's memory holds "abc..." but it states a block of 4 bytes.
    m_sender.write(CopyDataChannel::Message(Utf16(u"abcdef", 2)));
    m_sender.write(CopyDataChannel::Message({}));
    m_sender.write(CopyDataChannel::Message(Utf16(u"xyz", 3)));
    m_sender.flush();
    while (received.size() < 2)
        ASSERT_TRUE(received.wait(5000));
    EXPECT_EQ(received.at(0).at(0).toString(), QStringLiteral("ab"));
    EXPECT_EQ(received.at(1).at(0).toString(), QStringLiteral("xyz")); // the empty block showed nothing
}

TEST_F(CopyDataChannelOnSocket, DropsASenderThatAnnouncesAnOversizedBlock)
{
    QSignalSpy received(&m_channel, &CopyDataChannel::textReceived);
    Connect();
    QSignalSpy dropped(&m_sender, &QLocalSocket::disconnected);
    QByteArray header = CopyDataChannel::Message(QByteArray(4, 'a')).left(4);
    header[3] = 0x7F; // about two gigabytes
    m_sender.write(header);
    m_sender.flush();
    ASSERT_TRUE(dropped.wait(5000));
    EXPECT_EQ(received.size(), 0);
}

// The program shows a received text in a modal box: an event loop of its own,
// in which the sender may leave and its connection be deleted.
TEST_F(CopyDataChannelOnSocket, ASenderThatLeavesWhileItsTextIsShownIsForgottenSafely)
{
    QObject::connect(&m_channel, &CopyDataChannel::textReceived, &m_channel, [this] {
        const auto connections = m_channel.findChildren<QLocalSocket*>();
        ASSERT_EQ(connections.size(), 1);
        QEventLoop box;
        QObject::connect(connections.front(), &QObject::destroyed, &box, &QEventLoop::quit);
        QTimer::singleShot(std::chrono::seconds(10), &box, &QEventLoop::quit); // ends a hung test only
        m_sender.disconnectFromServer();
        box.exec();
    });
    QSignalSpy received(&m_channel, &CopyDataChannel::textReceived);
    Connect();
    m_sender.write(CopyDataChannel::Message(Utf16(u"bye", 3)));
    m_sender.flush();
    ASSERT_TRUE(received.wait(5000));
    EXPECT_EQ(received.at(0).at(0).toString(), QStringLiteral("bye"));
    EXPECT_TRUE(m_channel.findChildren<QLocalSocket*>().isEmpty());
    m_channel.Close(); // and the program ends
}

TEST_F(CopyDataChannelOnSocket, ASecondCopyAsksTheWindowToComeForward)
{
    QSignalSpy forward(&m_channel, &CopyDataChannel::showRequested);
    QSignalSpy received(&m_channel, &CopyDataChannel::textReceived);
    EXPECT_TRUE(CopyDataChannel::AskToShow(m_dir.path()));
    ASSERT_TRUE(forward.wait(5000));
    EXPECT_EQ(received.size(), 0); // and shows no text

    QTemporaryDir noChannel;
    EXPECT_FALSE(CopyDataChannel::AskToShow(noChannel.path()));
}

TEST_F(CopyDataChannelOnSocket, OnlyTheUserMayConnect)
{
    const auto permissions = QFile::permissions(CopyDataChannel::ServerPath(m_dir.path()));
    EXPECT_FALSE(permissions & (QFile::ReadGroup | QFile::WriteGroup | QFile::ReadOther | QFile::WriteOther));
}

} // namespace
