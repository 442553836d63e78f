// Strangers who forge their source addresses, against the real game's lobby: hellos from fifteen
// addresses of loopback, or fifteen ports of one, that the strangers say they send from but never
// answer at. None of them gets a seat or more bytes back than it sent, and an honest player joins
// while they go on. The strangers' sockets read what reaches those addresses only to count it.

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <gmock/gmock.h>

#include <chrono>
#include <memory>
#include <thread>
#include <vector>

#include "net/session/links/link_keys.h"
#include "net/session/links/link_seal.h"
#include "net/session/links/messages.h"
#include "net/session/links/peer_packet.h"
#include "net/wire/game_version.h"
#include "net/wire/writer.h"
#include "tests/e2e/net/player/online_player.h"
#include "tests/e2e/net/player/stranger_hello.h"
#include "tests/support/occurrences.h"

namespace trov::test {
namespace {

constexpr auto kPace = std::chrono::milliseconds(50);
constexpr int kStrangers = 15;

/// A first hello in the clear, framed as a peer of `protocol` frames it: this game's before its
/// packets were sealed, or an older one's with the secret its packets ended with.
Bytes clear_hello(std::uint16_t protocol) {
    const Bytes hello = stranger_hello("Forged", "arden_coupe_99");
    net::Writer w;
    w.bytes(as_bytes(net::kPeerMagic));
    w.u16_(protocol);
    w.u16_(0);
    w.u8_(1);
    w.u16_(0);
    w.u16_(static_cast<std::uint16_t>(hello.size()));
    w.bytes(hello);
    w.u8_(0);
    w.u64_(0x57A26E25EC2E7);
    return w.buf;
}

/// A greeting that echoes a challenge the host never made, its hello sealed under the key it
/// offers.
Bytes made_up_greeting() {
    const net::KeyPair own = net::KeyPair::draw();
    net::Writer packet;
    net::start_greeting(packet, {.cookie = {}, .joiner = own.public_key});
    net::SendSeal seal(net::random_link_key());
    net::Writer body;
    body.u16_(0);
    body.u8_(1);
    body.u16_(0);
    const Bytes hello = stranger_hello("Forged", "arden_coupe_99");
    body.u16_(static_cast<std::uint16_t>(hello.size()));
    body.bytes(hello);
    body.u8_(0);
    seal.seal(packet, body.buf);
    return packet.buf;
}

/// A socket bound to one address of loopback that sends what a stranger forges from there, and
/// tallies what comes back to that address.
class ForgedSender {
public:
    ForgedSender(std::uint8_t last, std::uint16_t host_port)
        : fd_(::socket(AF_INET, SOCK_DGRAM, 0)) {
        sockaddr_in self{};
        self.sin_family = AF_INET;
        self.sin_addr.s_addr = htonl(0x7F000000u | last);
        bound_ =
            fd_ >= 0 && ::bind(fd_, reinterpret_cast<const sockaddr*>(&self), sizeof self) == 0;
        host_.sin_family = AF_INET;
        host_.sin_port = htons(host_port);
        host_.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    }
    ~ForgedSender() {
        if (fd_ >= 0) {
            ::close(fd_);
        }
    }
    ForgedSender(const ForgedSender&) = delete;
    ForgedSender& operator=(const ForgedSender&) = delete;

    bool bound() const { return bound_; }
    /// A knock, a made-up greeting and first hellos in the clear, this game's and an older one's.
    void attack() {
        net::Writer knock;
        net::write_knock(knock, net::KeyPair::draw().public_key);
        for (const Bytes& datagram :
             {knock.buf, made_up_greeting(), clear_hello(net::kSessionProtocol), clear_hello(7)}) {
            ::sendto(fd_, datagram.data(), datagram.size(), 0,
                     reinterpret_cast<const sockaddr*>(&host_), sizeof host_);
            sent_ += datagram.size();
        }
        tally();
    }
    /// Counts what has reached this address so far.
    void tally() {
        std::uint8_t buffer[2048];
        ssize_t size = 0;
        while ((size = ::recv(fd_, buffer, sizeof buffer, MSG_DONTWAIT)) > 0) {
            received_ += static_cast<std::size_t>(size);
        }
    }
    std::size_t sent() const { return sent_; }
    std::size_t received() const { return received_; }

private:
    int fd_;
    bool bound_ = false;
    sockaddr_in host_{};
    std::size_t sent_ = 0;
    std::size_t received_ = 0;
};

std::uint16_t port_of(const std::string& join_item) {
    return static_cast<std::uint16_t>(std::stoi(join_item.substr(join_item.rfind(':') + 1)));
}

struct Forgery {
    const char* what;
    /// The last byte of each stranger's loopback address, by stranger.
    std::uint8_t (*address)(int stranger);
};

TEST(OnlineForged, HellosFromForgedAddressesGetNoSeatsAndNoMoreBytesThanTheySent) {
    const Forgery forgeries[] = {
        {"fifteen addresses",
         [](int stranger) { return static_cast<std::uint8_t>(20 + stranger); }},
        {"one address", [](int) { return static_cast<std::uint8_t>(77); }},
    };
    for (const Forgery& forgery : forgeries) {
        OnlinePlayer host;
        ASSERT_TRUE(host.host_by_address("host,name=A,course=kartbay,players=3")) << host.log();
        std::vector<std::unique_ptr<ForgedSender>> strangers;
        for (int i = 0; i < kStrangers; ++i) {
            strangers.push_back(
                std::make_unique<ForgedSender>(forgery.address(i), port_of(host.join_item())));
            ASSERT_TRUE(strangers.back()->bound()) << forgery.what;
        }
        const auto attack = [&] {
            for (const auto& stranger : strangers) {
                stranger->attack();
            }
        };
        attack();
        OnlinePlayer honest;
        honest.start(host.join_item() + ",name=B");
        while (honest.log().find("Online: joined as player 1") == std::string::npos) {
            attack();
            ASSERT_TRUE(honest.process->running()) << honest.log();
            std::this_thread::sleep_for(kPace);
        }
        for (int round = 0; round < 20; ++round) {
            attack();
            std::this_thread::sleep_for(kPace);
        }
        ASSERT_TRUE(host.wait_for("Online: B joined from 127.0.0.1:")) << host.log();
        EXPECT_EQ(honest.stop(), 0);
        EXPECT_EQ(host.stop(), 0);
        EXPECT_EQ(occurrences(host.log(), " joined from "), 1u) << forgery.what << host.log();
        std::size_t sent = 0;
        std::size_t received = 0;
        for (const auto& stranger : strangers) {
            stranger->tally();
            EXPECT_LE(stranger->received(), stranger->sent()) << forgery.what;
            sent += stranger->sent();
            received += stranger->received();
        }
        EXPECT_GT(sent, 0u);
        EXPECT_LE(received, sent) << forgery.what;
    }
}

}  // namespace
}  // namespace trov::test
