#pragma once

#include <cstdint>
#include <deque>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/bytes/bytes.h"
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
    /// What every packet of the link ends with, either way, so that a sender off the path cannot
    /// speak for it: drawn by a client for its link to the host, by the host for a pair of
    /// clients. 0 only on a link that carries a refusal to a peer of another protocol.
    std::uint64_t secret = 0;
    /// A packet with the link's secret has arrived.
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

}  // namespace trov::net
