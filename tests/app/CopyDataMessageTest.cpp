#include "app/shell/CopyDataChannel.h"

#include <gtest/gtest.h>

namespace {

using Status = CopyDataChannel::ReceivedMessage::Status;

TEST(CopyDataMessage, TakesOneWholeMessageFromTheFrontOfWhatArrived)
{
    const QByteArray two = CopyDataChannel::Message("ab") + CopyDataChannel::Message("cde");
    const auto first = CopyDataChannel::FirstMessage(two);
    EXPECT_EQ(first.status, Status::Complete);
    EXPECT_EQ(first.size, 6);
    EXPECT_EQ(first.block, "ab");
    EXPECT_EQ(CopyDataChannel::FirstMessage(QByteArrayView(two).sliced(first.size)).block, "cde");
}

TEST(CopyDataMessage, WaitsForWhatIsMissingAndRefusesWhatIsTooLarge)
{
    const QByteArray message = CopyDataChannel::Message("abcd");
    struct Case {
        const char* name;
        QByteArray received;
        Status status;
    };
    const QByteArray tooLarge = CopyDataChannel::Message(QByteArray(CopyDataChannel::kMaxBlockSize + 1, 'x'));
    for (const Case& c :
         {Case{"Nothing", {}, Status::Incomplete}, Case{"PartOfTheLength", message.left(3), Status::Incomplete},
          Case{"PartOfTheBlock", message.left(7), Status::Incomplete},
          Case{"NoBlock", CopyDataChannel::Message({}), Status::Complete},
          Case{"LongestBlock", CopyDataChannel::Message(QByteArray(CopyDataChannel::kMaxBlockSize, 'x')),
               Status::Complete},
          Case{"TooLargeBeforeItArrives", tooLarge.left(4), Status::TooLarge}})
        EXPECT_EQ(CopyDataChannel::FirstMessage(c.received).status, c.status) << c.name;
}

} // namespace
