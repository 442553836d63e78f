#pragma once

#include <atomic>
#include <memory>
#include <string>
#include <vector>

#include "net/session/session.h"
#include "net/socket/datagram_tally.h"
#include "tests/net/session/delivery.h"
#include "tests/support/relay/relay_fixture.h"

namespace trov::net {

/// What the tests read and do inside a session.
class SessionAccess {
public:
    static std::vector<std::unique_ptr<Session::Conn>>& conns(Session& s) { return s.links_.all(); }
    static std::uint64_t datagrams(const Session& s) { return s.datagrams_; }
    static std::uint64_t session_key(const Session& s) { return s.role_.session_key; }
    static void deliver(Session& s, const Address& from, ByteSpan bytes) {
        s.router_.datagram(from, bytes, s.now());
    }
    static void handle(Session& s, Session::Conn& conn, ByteSpan message) {
        s.router_.message(conn, message, s.now(), Channel::reliable);
    }
    static const std::set<std::pair<std::uint8_t, std::uint8_t>>& linked_pairs(const Session& s) {
        return s.link_reports_.linked();
    }
    static Session::Conn* host_conn(const Session& s) { return s.links_.host_conn(); }
    static Session::Conn* client_conn(const Session& s, int id) { return s.links_.client_conn(id); }
    static std::size_t offered(const Session& s) { return s.transfers().offered(); }
    static void send_reliable(Session& s, Session::Conn& conn, const Writer& msg) {
        s.links_.send_reliable(conn, msg);
    }
    /// One turn of the keep-alive as the receive thread takes it between two reads.
    static int keep_alive_tick(Session& s) { return s.keep_alive_.tick(s.now()); }
};

}  // namespace trov::net

namespace trov::test {

/// The tests' clock: it moves only when a test moves it.
class TestClock {
public:
    net::Session::Clock fn() const {
        auto t = t_;
        return [t] { return t->load(); };
    }
    double now() const { return t_->load(); }
    void advance(double ms) { t_->store(t_->load() + ms); }

private:
    std::shared_ptr<std::atomic<double>> t_ = std::make_shared<std::atomic<double>>(1'000'000.0);
};

/// Sessions and perhaps a relay on loopback, pumped by the test. The datagrams of this process
/// are tallied, so `settle` knows what is still on its way.
class TestNet {
public:
    TestClock clock;
    std::vector<std::unique_ptr<net::Session>> sessions;
    std::unique_ptr<RelayFixture> relay;

    net::Session& add() {
        sessions.push_back(std::make_unique<net::Session>(clock.fn(), false));
        return *sessions.back();
    }

    /// Polls until every datagram sent to the sessions and the relay has been read and two rounds
    /// in a row receive nothing.
    void settle() {
        int quiet = 0;
        for (int round = 0; round < 5000 && quiet < 2; ++round) {
            const std::uint64_t before = received();
            pump();
            if (received() != before) {
                quiet = 0;
            } else if (in_flight()) {
                quiet = 0;
                if (!await_delivery([this] { return !in_flight() || readable(); })) {
                    return;
                }
            } else {
                ++quiet;
            }
        }
    }

    /// Moves the clock in steps, settling after each.
    void run_for(double ms, double step = 10) {
        for (double t = 0; t < ms; t += step) {
            clock.advance(step);
            settle();
        }
    }

    /// Every event of a session so far, oldest first.
    static std::vector<net::Event> events(net::Session& s) {
        std::vector<net::Event> out;
        while (auto e = s.next_event()) {
            out.push_back(std::move(*e));
        }
        return out;
    }

    static bool has_event(const std::vector<net::Event>& events, int kind) {
        for (const net::Event& e : events) {
            if (e.kind == kind) {
                return true;
            }
        }
        return false;
    }

private:
    void pump() {
        for (const auto& s : sessions) {
            s->poll();
        }
        if (relay) {
            relay->pump(clock.now());
        }
    }

    /// The open ports of the sessions and the relay.
    std::vector<std::uint16_t> ports() const {
        std::vector<std::uint16_t> out;
        for (const auto& s : sessions) {
            if (s->local_port() != 0) {
                out.push_back(s->local_port());
            }
        }
        if (relay) {
            out.push_back(relay->port());
        }
        return out;
    }

    bool in_flight() const {
        for (std::uint16_t port : ports()) {
            if (on_the_way(port) != 0) {
                return true;
            }
        }
        return false;
    }

    /// Whether a round of polls would now read something that is on its way.
    bool readable() {
        const std::uint64_t before = received();
        pump();
        return received() != before;
    }

    std::uint64_t received() const {
        std::uint64_t total = 0;
        for (const auto& s : sessions) {
            total += net::SessionAccess::datagrams(*s);
        }
        if (relay) {
            total += relay->received() + relay->released();
        }
        return total;
    }
};

inline std::string loopback_of(std::uint16_t port) {
    return "127.0.0.1:" + std::to_string(port);
}

inline std::string loopback(const net::Session& host) {
    return loopback_of(host.local_port());
}

}  // namespace trov::test
