/*
 * Sends real datagrams between loopback UDP sockets and checks the count of those sent to a port
 * and not yet read. The fixture switches counting on before each test and off after it, since the
 * switch and the counts live outside the sockets and would otherwise carry over from test to test.
 */
#include <gtest/gtest.h>

#include <netinet/in.h>

#include "net/socket/datagram_tally.h"
#include "net/socket/udp_socket.h"

namespace trov::net {
namespace {

Address loopback_port(std::uint16_t port) {
    const std::uint8_t loopback[4] = {127, 0, 0, 1};
    return Address::ipv4(loopback, port);
}

class DatagramTally : public testing::Test {
protected:
    void SetUp() override { tally_datagrams(true); }
    void TearDown() override { tally_datagrams(false); }
};

TEST_F(DatagramTally, CountsWhatIsSentToAPortUntilItIsRead) {
    UdpSocket receiver;
    UdpSocket sender;
    ASSERT_TRUE(receiver.setup(AF_INET, 0));
    ASSERT_TRUE(sender.setup(AF_INET, 0));
    const std::uint16_t port = receiver.local_port();
    const Bytes datagram = {7, 7};
    ASSERT_TRUE(sender.send_to(loopback_port(port), datagram));
    ASSERT_TRUE(sender.send_to(loopback_port(port), datagram));
    EXPECT_EQ(tally_unread(port), 2u);
    // The count belongs to the destination port, so sending adds nothing to the sender's own.
    EXPECT_EQ(tally_unread(sender.local_port()), 0u);

    Address from;
    std::uint8_t buffer[8];
    ASSERT_TRUE(receiver.wait_readable(10000));
    ASSERT_EQ(receiver.recv_from(from, buffer, sizeof buffer), 2u);
    EXPECT_EQ(tally_unread(port), 1u);
}

TEST_F(DatagramTally, ANewSocketOnAPortForgetsWhatTheOldOneLeftUnread) {
    UdpSocket sender;
    ASSERT_TRUE(sender.setup(AF_INET, 0));
    UdpSocket old_socket;
    ASSERT_TRUE(old_socket.setup(AF_INET, 0));
    const std::uint16_t port = old_socket.local_port();
    ASSERT_TRUE(sender.send_to(loopback_port(port), Bytes{1}));
    old_socket.close();
    // Closing the socket leaves its count standing; setting up a new one on the same port clears
    // it.
    ASSERT_EQ(tally_unread(port), 1u);

    UdpSocket new_socket;
    ASSERT_TRUE(new_socket.setup(AF_INET, port));
    EXPECT_EQ(tally_unread(port), 0u);
}

TEST_F(DatagramTally, NothingIsCountedWhileItIsOff) {
    // Undoes the fixture's SetUp before a socket exists, so this send is made with counting off.
    tally_datagrams(false);
    UdpSocket receiver;
    UdpSocket sender;
    ASSERT_TRUE(receiver.setup(AF_INET, 0));
    ASSERT_TRUE(sender.setup(AF_INET, 0));
    ASSERT_TRUE(sender.send_to(loopback_port(receiver.local_port()), Bytes{1}));
    EXPECT_FALSE(tallying());
    EXPECT_EQ(tally_unread(receiver.local_port()), 0u);
}

}  // namespace
}  // namespace trov::net
