#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "core/bytes/bytes.h"
#include "net/session/links/challenge.h"
#include "net/session/links/link.h"
#include "net/session/links/link_keys.h"
#include "net/session/links/link_seal.h"
#include "net/session/links/noise_log.h"
#include "net/session/links/spent_keys.h"
#include "net/socket/address.h"
#include "net/socket/udp_socket.h"
#include "net/wire/writer.h"

namespace trov::net {

/// Where links begin. On the host, for packets from no link: a knock gets a challenge, no larger
/// and kept nowhere; a greeting that echoes a fresh one for its sender and opens to a first hello
/// that fits it earns a link; a first hello of another protocol gets a refusal no larger than
/// itself; nothing else is answered. Few newcomers wait at once, and a joiner's key earns one link.
/// On a joiner: its knocks, and the host's challenge, with which it agrees the link's keys.
///
/// Owned by the links, whose socket, relay server, noise log and links it is handed. Threads: the
/// owner's only.
class Doorway {
public:
    /// What a greeting earned: its link's seals, the joiner's key, the first round trip.
    struct Entry {
        std::shared_ptr<SendSeal> sealer;
        std::shared_ptr<OpenSeal> opener;
        PublicKey joiner{};
        double rtt = 0;
    };

    Doorway(UdpSocket& socket, const Address& relay, NoiseLog& noise,
            const std::vector<std::unique_ptr<Conn>>& conns);

    /// Host: draws the session's key pair and the secret of its challenges.
    void start();
    void clear();
    /// The host's public key, which its challenges carry.
    const PublicKey& host_key() const { return identity_.public_key; }
    /// Joiner: the host's key that an invitation named, if any; set before the link is opened.
    void expect_host(std::optional<PublicKey> key) { expected_host_ = key; }
    const std::optional<PublicKey>& expected_host() const { return expected_host_; }

    /// Host: a packet from no link. When a greeting earns a link, its entry; the greeting's body
    /// is then `opened()`.
    std::optional<Entry> greet(const Sender& sender, ByteSpan packet, double now);
    ByteSpan opened() const { return opened_; }

    /// Newcomers that have not said who they are, refused ones left out.
    std::size_t unidentified() const;
    /// Whether a refused newcomer from `from` may have a link to carry its refusal.
    bool room_to_refuse(const Address& from, std::uint64_t link_key) const;

    /// Joiner: knocks at the host, when the last knock has waited long enough.
    void knock(Conn& conn, double now);
    /// Joiner: the host's challenge, and with it the link's keys.
    void take_challenge(Conn& conn, ByteSpan packet, double now);

private:
    /// Sends `packet` to `sender`, wrapped when it came through the relay server.
    void send(const Sender& sender, ByteSpan packet);
    void answer_knock(const Sender& sender, ByteSpan packet, double now);
    void send_challenge(const Sender& sender, const PublicKey& joiner, double now);
    std::optional<Entry> check_greeting(const Sender& sender, ByteSpan packet, double now);
    /// Whether a newcomer from `sender` may have a link now; one through the relay server is
    /// known by its key, not its address. An IPv6 address counts with its /64.
    bool room_for_newcomer(const Sender& sender) const;
    /// A first hello of another protocol gets the refusal, no larger than the hello.
    void refuse_protocol(const Sender& sender, ByteSpan packet, std::uint16_t protocol, double now);

    UdpSocket& socket_;
    const Address& relay_;
    NoiseLog& noise_;
    const std::vector<std::unique_ptr<Conn>>& conns_;
    KeyPair identity_;
    Challenges challenges_;
    SpentKeys spent_keys_;
    std::optional<PublicKey> expected_host_;
    // What a knock, challenge or refusal is written into, and wrapped for the relay server; the
    // body of the greeting last opened.
    Writer packet_;
    Writer wrapped_;
    Bytes opened_;
};

}  // namespace trov::net
