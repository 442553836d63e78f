// Strangers in the real game's lobby, speaking the wire by hand from sockets of their own on
// loopback. Every wait is for what the game logs or sends; the strangers repeat themselves while
// they wait, as an attacker would.

#include <netinet/in.h>

#include <gmock/gmock.h>

#include <chrono>
#include <deque>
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
#include "tests/support/occurrences.h"

namespace trov::test {
namespace {

using testing::HasSubstr;

constexpr auto kPace = std::chrono::milliseconds(50);
constexpr std::size_t kMostInFlight = 32;
/// The secret a stranger draws for its link, which every packet either way ends with.
constexpr std::uint64_t kSecret = 0x57A26E25EC2E7;

net::Address loopback(std::uint16_t port) {
    const std::uint8_t address[4] = {127, 0, 0, 1};
    return net::Address::ipv4(address, port);
}

std::uint16_t port_of(const std::string& join_item) {
    return static_cast<std::uint16_t>(std::stoi(join_item.substr(join_item.rfind(':') + 1)));
}

net::Writer message(net::Msg kind) {
    net::Writer w;
    w.u8_(static_cast<std::uint8_t>(kind));
    return w;
}

Bytes hello(const std::string& name, const std::string& car) {
    net::Writer w = message(net::Msg::hello);
    w.u16_(net::kSessionProtocol);
    w.str(name);
    w.str(car);
    w.u8_(0);
    w.str(net::this_game_version().to_string());
    w.u8_(0);
    w.u8_(1);
    w.str("zv3");
    w.str("a Duvaro 3 release");
    return w.buf;
}

/// A first packet whose hello says it runs 200 bytes past the end of its datagram.
Bytes cut_hello() {
    const Bytes whole = hello("Mallory", "arden_coupe_99");
    net::Writer w;
    w.bytes(as_bytes(net::kPeerMagic));
    w.u16_(net::kSessionProtocol);
    w.u16_(0);
    w.u8_(1);
    w.u16_(0);
    w.u16_(static_cast<std::uint16_t>(whole.size() + 200));
    w.bytes(whole);
    w.u8_(0);
    w.u64_(kSecret);
    return w.buf;
}

/// One link to the host, by hand: reliable messages in order, each sent again with every flush
/// until the host acknowledges it, and the host's own taken in order and acknowledged.
class WirePeer {
public:
    explicit WirePeer(std::uint16_t port) : to_(loopback(port)) { socket_.setup(AF_INET, 0); }

    void send(Bytes message) { outbox_.emplace_back(next_seq_++, std::move(message)); }
    bool all_acknowledged() const { return outbox_.empty(); }

    /// Sends what waits and hands back the host's reliable messages that arrived, in order.
    std::vector<Bytes> pump() {
        flush();
        std::vector<Bytes> messages;
        std::vector<std::uint8_t> buffer(65535);
        net::Address from;
        if (!socket_.wait_readable(static_cast<int>(kPace.count()))) {
            return messages;
        }
        while (const std::size_t size = socket_.recv_from(from, buffer.data(), buffer.size())) {
            take_packet(ByteSpan(buffer.data(), size), messages);
        }
        return messages;
    }

private:
    void flush() {
        net::Writer packet;
        packet.bytes(as_bytes(net::kPeerMagic));
        packet.u16_(net::kSessionProtocol);
        packet.u16_(expected_);
        const std::size_t count = std::min(outbox_.size(), kMostInFlight);
        packet.u8_(static_cast<std::uint8_t>(count));
        for (std::size_t i = 0; i < count; ++i) {
            packet.u16_(outbox_[i].first);
            packet.u16_(static_cast<std::uint16_t>(outbox_[i].second.size()));
            packet.bytes(outbox_[i].second);
        }
        packet.u8_(0);
        packet.u64_(kSecret);
        socket_.send_to(to_, packet.buf);
    }

    void take_packet(ByteSpan bytes, std::vector<Bytes>& messages) {
        if (bytes.size() < net::kPeerHeaderSize + net::kSecretSize ||
            as_text(bytes.first(4)) != net::kPeerMagic ||
            net::Reader(bytes.last(net::kSecretSize)).u64_() != kSecret) {
            return;
        }
        net::Reader reader(bytes.first(bytes.size() - net::kSecretSize));
        reader.bytes(4);
        reader.u16_();
        const std::uint16_t acked = reader.u16_();
        while (!outbox_.empty() && static_cast<std::int16_t>(static_cast<std::uint16_t>(
                                       outbox_.front().first - acked)) < 0) {
            outbox_.pop_front();
        }
        const std::uint8_t n = reader.u8_();
        for (std::uint8_t i = 0; i < n && reader.ok; ++i) {
            const std::uint16_t seq = reader.u16_();
            const ByteSpan message = reader.bytes(reader.u16_());
            if (reader.ok && seq == expected_) {
                ++expected_;
                messages.push_back(to_bytes(message));
            }
        }
    }

    net::UdpSocket socket_;
    net::Address to_;
    std::deque<std::pair<std::uint16_t, Bytes>> outbox_;
    std::uint16_t next_seq_ = 0;
    std::uint16_t expected_ = 0;
};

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
    const net::Address to = loopback(port_of(host.join_item()));
    std::vector<std::unique_ptr<net::UdpSocket>> strangers;
    for (int i = 0; i < 16; ++i) {
        strangers.push_back(std::make_unique<net::UdpSocket>());
        strangers.back()->setup(AF_INET, 0);
    }
    const Bytes cut = cut_hello();
    const auto attack = [&] {
        for (const auto& stranger : strangers) {
            stranger->send_to(to, cut);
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

    peer.send(hello("Mallory", nowhere.label));
    int id = -1;
    // Rosters the host sent since it took the stranger's car as ready: it sends one every two
    // seconds, so by the second a host that let that car race would have started it.
    int rosters_since_ready = -1;
    bool racing_nowhere = true;
    bool loaded = false;
    while (!loaded) {
        ASSERT_TRUE(host.process->running()) << host.log();
        for (const Bytes& m : peer.pump()) {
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
