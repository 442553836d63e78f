#pragma once

#include <cstdint>
#include <deque>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/bytes/bytes.h"
#include "net/session/links/challenge.h"
#include "net/session/links/link_keys.h"
#include "net/session/links/link_seal.h"
#include "net/session/links/pending_messages.h"
#include "net/socket/address.h"

namespace trov::net {

/// One link to another player: where its packets go, the reliable messages on their way each way,
/// its timing, and the package uploads queued for it.
struct Conn {
    /// A package upload to this player.
    struct Send {
        std::string name;
        std::shared_ptr<const Bytes> data;
        std::uint64_t offset = 0;
    };
    /// A reliable message not yet acknowledged.
    struct Out {
        std::uint16_t seq = 0;
        Bytes bytes;
        double last_sent = -1;
        /// How many round-trip times it waits before going again: doubled each time it goes
        /// while the peer has said nothing since it last went.
        double backoff = 1;
    };
    struct ClockSample {
        double rtt = 0;
        double offset = 0;
    };

    /// Where packets go; for a relayed link, the relay server.
    Address addr;
    /// The player at the other end; -1 until the host gives one, or for a refused newcomer.
    int player = -1;
    /// A direct link between two clients, not the one to the host.
    bool peer = false;
    /// Further addresses this player's packets are accepted from.
    std::vector<Address> alt_addrs;
    /// 0 for a direct link; else the key under which packets pass the relay server.
    std::uint64_t link_key = 0;
    /// How far a joiner's link to the host has come: knocking until the host's challenge comes,
    /// then greeting (echoing it) until the host's first sealed packet. Every other link is
    /// sealed from the start.
    enum class Stage : std::uint8_t { knocking, greeting, sealed };
    Stage stage = Stage::sealed;
    /// Seal what goes and open what comes, under the link's keys; null while knocking. Shared
    /// with the receive thread's keep-alives, and between the links of one pair of clients, so
    /// that no packet number is used twice under a key nor taken twice.
    std::shared_ptr<SendSeal> sealer;
    std::shared_ptr<OpenSeal> opener;
    /// The public key at the other end: the joiner's on the host, the host's on a joiner.
    PublicKey peer_key{};
    /// A joiner's own key pair for this link, drawn with it.
    KeyPair own_key;
    /// The host's challenge, which a joiner's greeting echoes.
    Cookie cookie{};
    /// The host's key that the invitation named: a challenge under another is no host's of ours.
    std::optional<PublicKey> expected_host;
    /// Knocks sent, and when the last one went.
    int knocks = 0;
    double last_knock = 0;
    /// A sealed packet of the peer's has arrived.
    bool confirmed = false;
    std::deque<Send> sends;
    /// The key under which the relay server announced this client to the host.
    std::uint64_t join_key = 0;
    std::uint16_t next_seq = 0;
    std::deque<Out> outbox;
    std::size_t outbox_bytes = 0;
    /// The sequence number of the next reliable message to deliver.
    std::uint16_t expected = 0;
    /// Reliable messages that arrived ahead of `expected`, and their bytes.
    std::map<std::uint16_t, Bytes> held;
    std::size_t held_bytes = 0;
    bool ack_due = false;
    PendingMessages unreliable;
    /// When the link was made.
    double opened = 0;
    double last_heard = 0;
    double last_sent = 0;
    double last_ping = 0;
    /// Smoothed round trip in ms; 0 until measured.
    double rtt = 0;
    /// When positive, the link is dropped as "rejected" once this time passes.
    double close_at = 0;
    /// Kicked: its messages are ignored until it is dropped.
    bool kicked = false;
    std::deque<ClockSample> samples;
};

/// A refused newcomer's link, kept only to carry its refusal.
inline bool refusing(const Conn& conn) {
    return conn.player < 0 && conn.close_at > 0;
}

/// Every unacknowledged message of the link goes again with its next flush: a refused
/// newcomer's refusal when it speaks again, what waits behind a farewell, or a joiner's hello
/// once the host's challenge has come.
inline void resend_all(Conn& conn) {
    for (Conn::Out& out : conn.outbox) {
        out.last_sent = -1;
        out.backoff = 1;
    }
}

}  // namespace trov::net
