// Publishes to the broker on the port of its argument, connected, until it is
// killed: the test of the last will.
#include "MqttTestSupport.h"

#include <QCoreApplication>

#include <cstdio>
#include <thread>

int main(int argc, char* argv[])
{
    QCoreApplication application(argc, argv);
    if (argc != 2)
        return 2;
    MqttPublisher publisher(PublisherOptions(BrokerSettings(static_cast<std::uint16_t>(std::atoi(argv[1])))));
    publisher.Start();
    if (!publisher.WaitSettled(std::chrono::seconds(20)) || publisher.Status().state != MqttState::Connected)
        return 1;
    std::puts("connected");
    std::fflush(stdout);
    for (;;)
        std::this_thread::sleep_for(std::chrono::hours(1));
}
