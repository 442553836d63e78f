#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "tests/net/session/raw_peer.h"
#include "tests/net/session/session_harness.h"
#include "tests/support/log_capture.h"

namespace trov::net {

inline Writer message(Msg kind) {
    Writer w;
    w.u8_(static_cast<std::uint8_t>(kind));
    return w;
}

/// A hello as this game writes it, naming `endpoints`, with the disc fields after them.
inline Bytes written_hello(const std::string& name, const std::vector<std::string>& endpoints,
                           const std::string& game = "zv3",
                           const std::string& disc = "a Duvaro 3 release") {
    Writer w = message(Msg::hello);
    w.u16_(kSessionProtocol);
    w.str(name);
    w.str("car_e");
    w.u8_(0);
    w.str(this_game_version().to_string());
    w.u8_(static_cast<std::uint8_t>(endpoints.size()));
    for (const std::string& endpoint : endpoints) {
        w.str(endpoint);
    }
    w.u8_(1);
    w.str(game);
    w.str(disc);
    return w.buf;
}

/// A client that speaks by hand to a real host.
class OnlineHostile : public testing::Test {
protected:
    void SetUp() override {
        Session::set_advertise_lan(false);
        ASSERT_TRUE(host.host(0, "Hana", "car_a", 0));
    }

    /// A raw client with player id 1, its hello acknowledged.
    std::unique_ptr<test::RawPeer> raw_client(const Bytes& hello = test::RawPeer::hello()) {
        auto peer = std::make_unique<test::RawPeer>(host);
        peer->send(test::RawPeer::packet(0, {{0, hello}}));
        test::poll_all_sent(host);
        peer->receive();
        return peer;
    }

    /// Sends reliable messages from the raw client, numbered from `seq`.
    void say(test::RawPeer& peer, std::uint16_t seq, const std::vector<Bytes>& messages) {
        std::vector<std::pair<std::uint16_t, Bytes>> numbered;
        for (const Bytes& m : messages) {
            numbered.emplace_back(seq++, m);
        }
        peer.send(test::RawPeer::packet(0, numbered));
        test::poll_all_sent(host);
    }

    test::TestClock clock;
    Session host{clock.fn(), false};
    test::LogCapture log;
};

/// A host spoken by hand, to a real client.
class OnlineHostileHost : public testing::Test {
protected:
    void SetUp() override {
        Session::set_advertise_lan(false);
        raw = std::make_unique<test::RawPeer>(0, nullptr, test::RawPeer::Side::host);
        ASSERT_TRUE(client.join(test::loopback_of(raw->socket.local_port()), "Kai", "car", 0));
        test::poll_all_sent(client);
        const std::uint8_t loopback[4] = {127, 0, 0, 1};
        raw->to = Address::ipv4(loopback, client.local_port());
        // The knock, answered with a challenge; then the greeting with the hello.
        raw->receive();
        test::poll_all_sent(client);
        const std::vector<test::RawPeer::Packet> hello = raw->receive();
        ASSERT_FALSE(hello.empty());
        ASSERT_TRUE(hello.front().sealed);
    }

    void say(const std::vector<Bytes>& messages) {
        std::vector<std::pair<std::uint16_t, Bytes>> numbered;
        for (const Bytes& m : messages) {
            numbered.emplace_back(seq++, m);
        }
        raw->send(test::RawPeer::packet(1, numbered));
        test::poll_all_sent(client);
    }

    static Bytes welcome(std::uint8_t id) {
        Writer w = message(Msg::welcome);
        w.u8_(id);
        w.u64_(99);
        w.str("0.9.5");
        return w.buf;
    }

    test::TestClock clock;
    Session client{clock.fn(), false};
    std::unique_ptr<test::RawPeer> raw;
    std::uint16_t seq = 0;
};

}  // namespace trov::net
