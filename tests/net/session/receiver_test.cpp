#include <netinet/in.h>

#include <atomic>

#include <gmock/gmock.h>

#include "net/session/busy_keep_alive.h"
#include "net/session/receiver.h"
#include "tests/support/eventually.h"

namespace trov::test {
namespace {

net::Address loopback(std::uint16_t port) {
    const std::uint8_t address[4] = {127, 0, 0, 1};
    return net::Address::ipv4(address, port);
}

// The session's own thread reads the socket while the owner takes what it queued, as in a race.
TEST(Receiver, ItsThreadQueuesEveryDatagramInOrderWithTheTimeItWasRead) {
    net::UdpSocket socket;
    net::UdpSocket sender;
    ASSERT_TRUE(socket.setup(AF_INET, 0));
    ASSERT_TRUE(sender.setup(AF_INET, 0));
    std::atomic<double> now = 0;
    const net::Clock clock = [&now] { return now.load(); };
    net::BusyKeepAlive keep_alive(socket);
    net::Receiver receiver(socket, clock, keep_alive, true);
    receiver.start();

    constexpr int kBatches = 20;
    constexpr int kPerBatch = 10;
    std::vector<net::Datagram> taken;
    for (int batch = 0; batch < kBatches; ++batch) {
        now = batch;
        for (int i = 0; i < kPerBatch; ++i) {
            const auto index = static_cast<std::uint8_t>(batch * kPerBatch + i);
            ASSERT_TRUE(sender.send_to(loopback(socket.local_port()), Bytes{index}));
        }
        // A batch at a time, so that the socket's buffer never overflows and drops one.
        ASSERT_TRUE(eventually([&] {
            for (net::Datagram& datagram : receiver.take()) {
                taken.push_back(std::move(datagram));
            }
            return taken.size() == static_cast<std::size_t>((batch + 1) * kPerBatch);
        }));
    }
    receiver.stop();

    for (std::size_t i = 0; i < taken.size(); ++i) {
        EXPECT_EQ(taken[i].bytes, Bytes{static_cast<std::uint8_t>(i)}) << i;
        EXPECT_EQ(taken[i].time, static_cast<double>(i / kPerBatch)) << i;
        EXPECT_EQ(taken[i].from.port(), sender.local_port()) << i;
    }
}

}  // namespace
}  // namespace trov::test
