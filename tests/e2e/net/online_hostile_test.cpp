// Strangers in the real game's lobby, speaking the wire by hand from sockets of their own on
// loopback. Every wait is for what the game logs or sends; the strangers repeat themselves while
// they wait, as an attacker would.

#include <netinet/in.h>

#include <gmock/gmock.h>

#include <chrono>
#include <memory>
#include <thread>
#include <vector>

#include "game/online/car/online_car.h"
#include "game/online/car/online_car_record.h"
#include "net/session/links/messages.h"
#include "net/socket/udp_socket.h"
#include "net/wire/game_version.h"
#include "net/wire/reader.h"
#include "net/wire/writer.h"
#include "tests/e2e/net/player/online_player.h"
#include "tests/e2e/net/player/stranger_hello.h"
#include "tests/e2e/net/player/wire_peer.h"
#include "tests/support/occurrences.h"

namespace trov::test {
namespace {

using testing::HasSubstr;

constexpr auto kPace = std::chrono::milliseconds(50);

std::uint16_t port_of(const std::string& join_item) {
    return static_cast<std::uint16_t>(std::stoi(join_item.substr(join_item.rfind(':') + 1)));
}

net::Writer message(net::Msg kind) {
    net::Writer w;
    w.u8_(static_cast<std::uint8_t>(kind));
    return w;
}

/// A first packet's body whose hello says it runs 200 bytes past the end of its datagram.
Bytes cut_hello() {
    const Bytes whole = stranger_hello("Mallory", "arden_coupe_99");
    net::Writer w;
    w.u16_(0);
    w.u8_(1);
    w.u16_(0);
    w.u16_(static_cast<std::uint16_t>(whole.size() + 200));
    w.bytes(whole);
    w.u8_(0);
    return w.buf;
}

/// Whether the roster message names player `id` as ready.
bool ready_in(const Bytes& roster, int id) {
    net::Reader reader(roster);
    reader.u8_();
    const std::uint8_t n = reader.u8_();
    for (std::uint8_t i = 0; i < n && reader.ok; ++i) {
        const std::uint8_t player = reader.u8_();
        reader.str();
        reader.str();
        reader.u8_();
        const std::uint8_t flags = reader.u8_();
        reader.u16_();
        for (std::uint8_t k = reader.u8_(); k > 0; --k) {
            reader.str();
        }
        if (reader.ok && player == id) {
            return (flags & 1) != 0;
        }
    }
    return false;
}

// Sixteen strangers whose hellos run past their datagrams, over and over, while an honest player
// joins: it gets in, and the host names that machine once.
TEST(OnlineHostile, HellosThatRunPastTheirDatagramsLockNobodyOut) {
    OnlinePlayer host;
    ASSERT_TRUE(host.host_by_address("host,name=A,course=kartbay,players=3")) << host.log();
    std::vector<std::unique_ptr<WirePeer>> strangers;
    for (int i = 0; i < 16; ++i) {
        strangers.push_back(std::make_unique<WirePeer>(port_of(host.join_item())));
        while (!strangers.back()->challenged()) {
            ASSERT_TRUE(host.process->running()) << host.log();
            strangers.back()->pump();
        }
    }
    const Bytes cut = cut_hello();
    const auto attack = [&] {
        for (const auto& stranger : strangers) {
            stranger->send_raw(stranger->sealed(cut));
        }
    };
    attack();
    OnlinePlayer honest;
    honest.start(host.join_item() + ",name=B");
    while (true) {
        attack();
        const std::string log = honest.log();
        if (log.find("Online: joined as player 1") != std::string::npos) {
            break;
        }
        ASSERT_EQ(log.find("Online: disconnected"), std::string::npos) << log;
        ASSERT_TRUE(honest.process->running()) << log;
        std::this_thread::sleep_for(kPace);
    }
    EXPECT_TRUE(host.wait_for("Online: B joined from 127.0.0.1:")) << host.log();
    EXPECT_EQ(honest.stop(), 0);
    EXPECT_EQ(host.stop(), 0);
    EXPECT_EQ(occurrences(host.log(), "Online: refused a newcomer at 127.0.0.1:"), 1u)
        << host.log();
}

// A mod car that is nowhere, on no disc car and with no package to ask for, holds the start up as
// a car the rules refuse would: the host starts only once the stranger races a car it has.
TEST(OnlineHostile, ACarThatDoesNotExistHoldsTheStartUp) {
    OnlinePlayer host;
    ASSERT_TRUE(host.host_by_address("host,name=A,course=kartbay,laps=1")) << host.log();
    WirePeer peer(port_of(host.join_item()));
    game::OnlineCar nowhere;
    nowhere.kind = game::OnlineCar::kMod;
    nowhere.label = "no_such_car_" + std::string(40, 'Z');
    nowhere.package_hash = std::string(64, 'a');
    nowhere.package_size = 4096;
    game::OnlineCar coupe;
    coupe.label = "arden_coupe_99";
    const auto record = [](const game::OnlineCar& car) {
        net::Writer w = message(net::Msg::car_record);
        w.bytes(game::encode_online_car(car));
        return w.buf;
    };
    const auto car_and_ready = [](const std::string& label) {
        net::Writer w = message(net::Msg::car_and_ready);
        w.str(label);
        w.u8_(0);
        w.u8_(1);
        return w.buf;
    };

    peer.send(stranger_hello("Mallory", nowhere.label));
    int id = -1;
    // Rosters the host sent since it took the stranger's car as ready: it sends one every two
    // seconds, so by the second a host that let that car race would have started it.
    int rosters_since_ready = -1;
    bool racing_nowhere = true;
    bool loaded = false;
    while (!loaded) {
        ASSERT_TRUE(host.process->running()) << host.log();
        for (const Bytes& m : peer.pump().reliable) {
            const auto kind = static_cast<net::Msg>(m[0]);
            if (kind == net::Msg::welcome && id < 0) {
                id = m[1];
                peer.send(record(nowhere));
                peer.send(car_and_ready(nowhere.label));
            } else if (kind == net::Msg::load) {
                loaded = true;
            } else if (kind == net::Msg::roster && racing_nowhere && ready_in(m, id)) {
                ++rosters_since_ready;
            }
        }
        if (racing_nowhere && rosters_since_ready == 2) {
            racing_nowhere = false;
            peer.send(record(coupe));
            peer.send(car_and_ready(coupe.label));
        }
    }
    const bool loaded_with_nowhere = racing_nowhere;
    EXPECT_FALSE(loaded_with_nowhere) << host.log();
    // Its race cannot start without a GPU, which may end its run before it is asked to close.
    host.stop();
}

}  // namespace
}  // namespace trov::test
