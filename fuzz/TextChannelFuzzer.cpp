#include "app/shell/CopyDataChannel.h"

#include <cstdint>

// What another program sends on the local text channel: messages taken one
// after the other as the channel takes them, each block read as text.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    QByteArrayView received(data, static_cast<qsizetype>(size));
    for (;;) {
        const auto message = CopyDataChannel::FirstMessage(received);
        if (message.status != CopyDataChannel::ReceivedMessage::Status::Complete)
            break;
        CopyDataChannel::BlockText(message.block);
        received = received.sliced(message.size);
    }
    return 0;
}
