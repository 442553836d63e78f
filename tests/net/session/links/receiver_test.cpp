#include <netinet/in.h>

#include <atomic>
#include <deque>

#include <gmock/gmock.h>

#include "net/session/links/busy_keep_alive.h"
#include "net/session/links/receiver.h"
#include "tests/net/session/raw_peer.h"
#include "tests/support/allocations/allocation_count.h"
#include "tests/support/eventually.h"

namespace trov::test {
namespace {

net::Address loopback(std::uint16_t port) {
    const std::uint8_t address[4] = {127, 0, 0, 1};
    return net::Address::ipv4(address, port);
}

/// The datagrams that wait on a socket.
std::vector<Bytes> waiting(net::UdpSocket& socket) {
    std::vector<Bytes> datagrams;
    std::uint8_t buffer[64];
    net::Address from;
    for (std::size_t size = socket.recv_from(from, buffer, sizeof buffer); size != 0;
         size = socket.recv_from(from, buffer, sizeof buffer)) {
        datagrams.emplace_back(buffer, buffer + size);
    }
    return datagrams;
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
    std::deque<net::Datagram> received;
    for (int batch = 0; batch < kBatches; ++batch) {
        now = batch;
        for (int i = 0; i < kPerBatch; ++i) {
            const auto index = static_cast<std::uint8_t>(batch * kPerBatch + i);
            ASSERT_TRUE(sender.send_to(loopback(socket.local_port()), Bytes{index}));
        }
        // A batch at a time, so that the socket's buffer never overflows and drops one.
        ASSERT_TRUE(eventually([&] {
            receiver.take(received);
            for (const net::Datagram& datagram : received) {
                taken.push_back(datagram);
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

// The owner hands its keep-alives over on its thread while the receive thread sends them for it.
// A race's traffic, a few datagrams a tick, is received into the buffers of the datagrams the
// tick before handed back: once the first ticks have made them, taking allocates nothing.
TEST(Receiver, ATakeReceivesIntoTheBuffersOfTheDatagramsTakenBefore) {
    net::UdpSocket socket;
    net::UdpSocket sender;
    ASSERT_TRUE(socket.setup(AF_INET, 0));
    ASSERT_TRUE(sender.setup(AF_INET, 0));
    const net::Clock clock = [] { return 0.0; };
    net::BusyKeepAlive keep_alive(socket);
    net::Receiver receiver(socket, clock, keep_alive, false);

    constexpr int kTicks = 200;
    constexpr int kWarmUp = 3;
    constexpr std::size_t kPerTick = 5;
    std::deque<net::Datagram> received;
    std::size_t allocations = 0;
    for (int tick = 0; tick < kTicks; ++tick) {
        std::vector<Bytes> sent;
        for (std::size_t i = 0; i < kPerTick; ++i) {
            sent.emplace_back(60 + i, static_cast<std::uint8_t>(tick + i));
            ASSERT_TRUE(sender.send_to(loopback(socket.local_port()), sent.back()));
        }
        std::vector<Bytes> taken;
        ASSERT_TRUE(eventually([&] {
            const std::size_t before = allocation_count();
            receiver.take(received);
            if (tick >= kWarmUp) {
                allocations += allocation_count() - before;
            }
            for (const net::Datagram& datagram : received) {
                taken.push_back(datagram.bytes);
            }
            return taken.size() >= kPerTick;
        }));
        EXPECT_EQ(taken, sent) << tick;
    }
    EXPECT_EQ(allocations, 0u);
}

TEST(Receiver, ItsThreadSpeaksForAHeldUpOwnerUntilTheOwnerIsBack) {
    net::UdpSocket socket;
    net::UdpSocket peer;
    ASSERT_TRUE(socket.setup(AF_INET, 0));
    ASSERT_TRUE(peer.setup(AF_INET, 0));
    std::atomic<double> now = 0;
    const net::Clock clock = [&now] { return now.load(); };
    net::BusyKeepAlive keep_alive(socket);
    net::Receiver receiver(socket, clock, keep_alive, true);
    FarEnd end;
    net::Conn link;
    end.key(link);
    const auto route = [&] {
        return std::vector<net::BusyKeepAlive::Route>{
            {.to = loopback(peer.local_port()), .sealer = link.sealer, .ack = 3}};
    };
    std::vector<net::BusyKeepAlive::Route> routes = route();
    keep_alive.publish(0, routes);
    receiver.start();

    now = 1000;  // the owner has been away for a second
    std::vector<Bytes> heard;
    ASSERT_TRUE(eventually([&] {
        for (Bytes& datagram : waiting(peer)) {
            heard.push_back(end.open(datagram));
        }
        return !heard.empty();
    }));
    // Back, the owner learns how long it was away and how long nothing went out; the thread,
    // with nothing due, stays quiet.
    routes = route();
    const net::BusyKeepAlive::Stall stall = keep_alive.publish(1000, routes);
    EXPECT_EQ(stall.away, 1000);
    EXPECT_EQ(stall.silent, 1000);
    receiver.stop();
    for (Bytes& datagram : waiting(peer)) {
        heard.push_back(end.open(datagram));
    }
    EXPECT_EQ(heard, std::vector<Bytes>{FarEnd::body_of(RawPeer::packet(3, {}))});
}

TEST(Receiver, AStopOfTheWholeProcessIsToldAsTheSilenceItWas) {
    net::UdpSocket socket;
    ASSERT_TRUE(socket.setup(AF_INET, 0));
    net::BusyKeepAlive keep_alive(socket);
    FarEnd end;
    net::Conn link;
    end.key(link);
    std::vector<net::BusyKeepAlive::Route> routes = {
        {.to = loopback(socket.local_port()), .sealer = link.sealer}};
    keep_alive.publish(0, routes);
    // Stopped, the receive thread too: its first turn comes nine seconds on.
    ASSERT_EQ(keep_alive.tick(9000), 1);
    ASSERT_EQ(keep_alive.tick(9250), 1);
    const net::BusyKeepAlive::Stall stall = keep_alive.publish(9300, routes);
    EXPECT_EQ(stall.away, 9300);
    EXPECT_EQ(stall.silent, 9000);
    // A poll in time is no stall.
    EXPECT_EQ(keep_alive.publish(9316, routes).away, 0);
}

}  // namespace
}  // namespace trov::test
