#pragma once

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>

#include "net/session/session.h"
#include "net/socket/datagram_tally.h"

namespace trov::test {

/// The online tests tally their datagrams from the start, so that they can wait for delivery.
inline const bool kTallying = [] {
    net::tally_datagrams(true);
    return true;
}();

/// Datagrams the system dropped for a full receive buffer on the sockets bound to `port`, from
/// its own table of UDP sockets.
inline std::uint64_t dropped_at(std::uint16_t port) {
    std::uint64_t drops = 0;
    for (const char* table : {"/proc/net/udp", "/proc/net/udp6"}) {
        std::ifstream in(table);
        std::string line;
        std::getline(in, line);
        while (std::getline(in, line)) {
            std::istringstream fields(line);
            std::string slot, local, field;
            fields >> slot >> local;
            if (std::stoul(local.substr(local.rfind(':') + 1), nullptr, 16) != port) {
                continue;
            }
            for (int skip = 0; skip < 10; ++skip) {
                fields >> field;
            }
            std::uint64_t count = 0;
            fields >> count;
            drops += count;
        }
    }
    return drops;
}

/// Datagrams sent to `port` that have neither been read there nor dropped.
inline std::uint64_t on_the_way(std::uint16_t port) {
    const std::uint64_t unread = net::tally_unread(port);
    if (unread == 0) {
        return 0;
    }
    const std::uint64_t dropped = dropped_at(port);
    return unread > dropped ? unread - dropped : 0;
}

/// Waits until `arrived` holds, giving the system's loopback delivery time on a busy machine. A
/// long guard only stops a test that would otherwise hang: false comes back then.
template <typename Arrived>
bool await_delivery(Arrived arrived) {
    const auto guard = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (!arrived()) {
        if (std::chrono::steady_clock::now() >= guard) {
            std::fprintf(stderr, "datagrams still on their way after the guard\n");
            return false;
        }
        std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
    return true;
}

/// Polls a session until it has read every datagram sent to it so far.
inline void poll_all_sent(net::Session& session) {
    session.poll();
    await_delivery([&session] {
        if (on_the_way(session.local_port()) == 0) {
            return true;
        }
        session.poll();
        return on_the_way(session.local_port()) == 0;
    });
}

}  // namespace trov::test
