/*
 * Checks address parsing and comparison, UDP sockets over loopback, the listing of local addresses
 * and the replaceable clock. Addresses are built through one helper that parses numeric text, and
 * sockets take a port chosen by the system, which the tests then read back with local_port.
 */
#include <gtest/gtest.h>

#include <netinet/in.h>
#include <sys/socket.h>

#include <cstring>

#include "net/socket/address.h"
#include "net/socket/clock.h"
#include "net/socket/udp_socket.h"

namespace trov::net {
namespace {

// The port argument applies only when the text has none of its own. A failed parse is recorded but
// does not stop the test, which goes on with whatever is in the address.
Address numeric(const char* text, std::uint16_t port = 47630) {
    Address a;
    std::string error;
    EXPECT_TRUE(resolve_numeric(text, port, a, &error)) << text << ": " << error;
    return a;
}

TEST(OnlineTransport, AddressTextsSplitIntoHostAndPort) {
    EXPECT_EQ(numeric("[::1]:5000").to_string(), "[::1]:5000");
    EXPECT_EQ(numeric("[::1]").port(), 47630);
    // With several colons and no brackets the whole text is the host, so the final 1 is not taken
    // for a port.
    EXPECT_EQ(numeric("fe80::1").to_string(), "[fe80::1]:47630");
    EXPECT_EQ(numeric("10.0.0.2:9").to_string(), "10.0.0.2:9");
    EXPECT_EQ(numeric("10.0.0.2").port(), 47630);

    Address kept = numeric("10.0.0.9:1");
    std::string error;
    // A failed resolve must leave the output address as it was, which is why it starts out with a
    // known value.
    EXPECT_FALSE(resolve("[::1", 1, kept, &error));
    EXPECT_EQ(error, "missing ']' in [::1");
    EXPECT_EQ(kept.to_string(), "10.0.0.9:1");
    EXPECT_FALSE(resolve_numeric("localhost:9", 1, kept, &error));
    EXPECT_TRUE(error.starts_with("cannot resolve localhost:9: ")) << error;
}

TEST(OnlineTransport, AddressesCompareByFamilyPortAndBytes) {
    const Address v4 = numeric("10.0.0.2:7");
    const Address mapped = numeric("[::ffff:10.0.0.2]:7");
    // The mapped address prints like the IPv4 one, yet the two stay unequal because their families
    // differ.
    EXPECT_EQ(mapped.to_string(), "10.0.0.2:7");
    EXPECT_FALSE(v4 == mapped);
    EXPECT_TRUE(v4 == numeric("10.0.0.2:7"));
    EXPECT_FALSE(v4 == numeric("10.0.0.2:8"));

    Address scoped = numeric("[fe80::1]:7");
    Address other_scope = scoped;
    sockaddr_in6 raw{};
    // The scope id is changed in the raw storage, as a copied sockaddr_in6. Equality must not see
    // it: 0 and 3 compare equal here.
    std::memcpy(&raw, other_scope.storage.data(), sizeof raw);
    raw.sin6_scope_id = 3;
    std::memcpy(other_scope.storage.data(), &raw, sizeof raw);
    EXPECT_TRUE(scoped == other_scope);

    std::uint8_t bytes[16];
    v4.ip16(bytes);
    // An IPv4 address fills 16 bytes in its IPv6-mapped form: ten zeros, two 0xFF, then the four
    // address bytes.
    const std::uint8_t expected[16] = {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0xFF, 0xFF, 10, 0, 0, 2};
    EXPECT_EQ(std::memcmp(bytes, expected, 16), 0);

    EXPECT_EQ(Address{}.to_string(), "(none)");
    EXPECT_TRUE(Address{} == Address{});
    EXPECT_FALSE(Address{} == v4);
}

TEST(OnlineTransport, TheSessionSocketServesIPv4PeersOnLoopback) {
    UdpSocket session;
    ASSERT_TRUE(session.open(0));
    UdpSocket peer;
    ASSERT_TRUE(peer.setup(AF_INET, 0));

    const Address to_session = numeric("127.0.0.1", session.local_port());
    const Bytes hello = {1, 2, 3};
    ASSERT_TRUE(peer.send_to(to_session, hello));
    ASSERT_TRUE(session.wait_readable(10000));
    Address from;
    std::uint8_t buffer[16];
    ASSERT_EQ(session.recv_from(from, buffer, sizeof buffer), 3u);
    EXPECT_EQ(from.port(), peer.local_port());

    // An IPv4 destination reaches the peer from a dual-stack socket too.
    ASSERT_TRUE(session.send_to(numeric("127.0.0.1", peer.local_port()), hello));
    ASSERT_TRUE(peer.wait_readable(10000));
    EXPECT_EQ(peer.recv_from(from, buffer, sizeof buffer), 3u);
    // The only datagram has been read, so this read returns 0 instead of waiting for another.
    EXPECT_EQ(peer.recv_from(from, buffer, sizeof buffer), 0u);
}

TEST(OnlineTransport, APortInUseIsRefused) {
    UdpSocket first;
    ASSERT_TRUE(first.open(0));
    UdpSocket second;
    std::string error;
    EXPECT_FALSE(second.open(first.local_port(), &error));
    EXPECT_EQ(error, "cannot use UDP port " + std::to_string(first.local_port()) + " (in use?)");
    // A refused open must leave the socket closed, not half set up.
    EXPECT_FALSE(second.is_open());
}

TEST(OnlineTransport, LocalAddressesLeaveOutLoopbackAndLinkLocal) {
    // A machine with no other address gives an empty list, and the test then passes without
    // checking a thing.
    for (const std::string& text : local_addresses()) {
        EXPECT_FALSE(text.starts_with("127.")) << text;
        EXPECT_FALSE(text.starts_with("169.254.")) << text;
    }
}

double fixed_clock() {
    return 1234.5;
}

TEST(OnlineTransport, AReplacementClockIsReadUntilRemoved) {
    set_clock(fixed_clock);
    EXPECT_EQ(now_ms(), 1234.5);
    // Removing the clock matters beyond this test, since a replacement would stay in force for
    // later readers of now_ms.
    set_clock(nullptr);
    EXPECT_NE(now_ms(), 1234.5);
}

}  // namespace
}  // namespace trov::net
