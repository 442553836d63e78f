#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <tuple>

#include "net/socket/address.h"

namespace trov::net {

/// What peers send that the session does not take: datagrams that belong to no link, packets that
/// do not open under their link's key, floods, and hellos that are refused. Each kind (and each
/// reason of a refusal) is logged once a minute for each peer, with its address, so that a hostile
/// peer shows in the log without filling it. A peer is its IP address: one machine
/// on many ports is one peer. Times are the session's clock, in ms.
///
/// The tables are bounded, so that a stranger who forges many source addresses cannot make them
/// grow: past the bound, new peers go unlogged until older ones have had their minute.
///
/// Owned by the session; its parts report here. Threads: the owner's only.
class NoiseLog {
public:
    enum class Kind : std::uint8_t { stray, forged, flood, refused };

    /// Datagrams a second from one peer above which they count as a flood. A package moving at
    /// full speed on a fast machine stays well below it.
    static constexpr int kFloodRate = 10000;
    /// How long one line speaks for a peer and kind.
    static constexpr double kQuietTime = 60000;
    /// The peers each table remembers.
    static constexpr std::size_t kMaxPeers = 64;

    /// A datagram at `time` that no link nor part of the session takes.
    void stray(const Address& from, double time);
    /// A packet at `time` for a link that does not open under its key, or was taken before.
    void forged(const Address& from, double time);
    /// A newcomer's hello refused at `time`, and why.
    void refused(const Address& from, std::string_view reason, double time);
    /// Counts a datagram that arrived at `time`, and logs the peer once it floods.
    void count(const Address& from, double time);
    void clear();

private:
    using Peer = std::array<std::uint8_t, 16>;
    /// One line's subject: a kind, a peer and, for a refusal, its reason.
    struct Subject {
        Kind kind;
        Peer peer;
        std::string reason;
        // Spelled out: the second toolchain's standard library has no ordering for arrays yet.
        bool operator<(const Subject& other) const {
            return std::tie(kind, peer, reason) < std::tie(other.kind, other.peer, other.reason);
        }
    };
    /// Datagrams from one peer in the second that began at `start`.
    struct Rate {
        double start = 0;
        int count = 0;
        bool flooding = false;
    };

    static Peer peer_of(const Address& address);
    /// Whether a line for this peer and kind is due at `time`; notes it when it is.
    bool due(Subject subject, double time);
    void forget_quiet(double time);

    std::map<Subject, double> logged_;
    std::map<Peer, Rate> rates_;
};

}  // namespace trov::net
