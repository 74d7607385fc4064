// Peers that no console resembles must not keep the link busy.
#include "StreamingPeer.h"

#include "link/StationConnection.h"

#include <gtest/gtest.h>

namespace {

TEST(HostilePeer, APeerThatNeverStopsSendingFailsTheExchange)
{
    StreamingPeer peer;
    StationConnection connection;
    ASSERT_TRUE(connection.Connect(QStringLiteral("127.0.0.1"), peer.Port()));
    // Far more waits to be read than any late answer could leave behind, and
    // more keeps coming: discarding it all would never end.
    ASSERT_TRUE(peer.WaitUntilSent(64 * 1024));
    FrameBytes items;
    EXPECT_FALSE(connection.SendShortCommand(0x04, items));
    EXPECT_EQ(connection.ConsecutiveFailures(), 1);
}

} // namespace
