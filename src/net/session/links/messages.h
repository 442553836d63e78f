#pragma once

#include <cstdint>
#include <string_view>

#include "net/wire/writer.h"

// The session messages' kinds, and the limits the whole online system relies on.

namespace trov::net {

enum class Msg : std::uint8_t {
    hello = 1,
    welcome = 2,
    refusal = 3,
    roster = 4,
    settings = 5,
    car_and_ready = 6,
    load = 7,
    loaded = 8,
    go = 9,
    car_state = 10,
    finish = 11,
    ping = 12,
    pong = 13,
    close = 14,
    back_to_lobby = 15,
    player_gone = 16,
    car_record = 17,
    package_request = 18,
    package_chunk = 19,
    package_error = 20,
    contact = 21,
    flag_report = 22,
    kick = 23,
    extra_record = 24,
    link_report = 40,
    /// Host to a client: the key of its direct link to another client.
    peer_key = 41,
};

/// A session message of this kind, its payload still to come.
inline Writer begin_message(Msg kind) {
    Writer w;
    w.u8_(static_cast<std::uint8_t>(kind));
    return w;
}

/// The host passes on these messages of one client to the others, and of each only the latest
/// matters to them: a player's record, finish or retirement. They share a key, this many first
/// bytes (the kind and the player's id); 0 for every other kind.
inline constexpr std::size_t latest_key_size(std::uint8_t kind) {
    switch (static_cast<Msg>(kind)) {
    case Msg::finish:
    case Msg::player_gone:
    case Msg::car_record:
    case Msg::extra_record:
        return 2;
    default:
        return 0;
    }
}

/// A contact's first bytes: its kind, the car hit and the hitter.
inline constexpr std::size_t kContactKeySize = 3;
/// Each contact is an impulse of its own, so the host passes on every one; of one hitter's on
/// one car at most this many wait unsent on a link, about four seconds of touching, a tick each.
inline constexpr std::size_t kMostWaitingContacts = 256;

inline constexpr std::string_view kPeerMagic = "ZV3N";
/// A packet of an older protocol: magic, protocol and ack, then its messages in the clear.
inline constexpr std::size_t kPeerHeaderSize = 8;
/// The most a peer packet holds, unless one message alone is larger.
inline constexpr std::size_t kMaxPacket = 1200;
inline constexpr std::string_view kPunchMagic = "ZV3P";

inline constexpr std::size_t kMaxCarRecord = 1024;
inline constexpr std::size_t kMaxExtraRecord = 512;
inline constexpr std::uint32_t kMaxPackage = 32u << 20;
inline constexpr std::size_t kChunkBytes = 1000;
/// Names, car labels and endpoints that the host passes on are cut to this.
inline constexpr std::size_t kMaxRosterText = 63;
/// The most addresses of one player that a message carries.
inline constexpr std::size_t kMaxEndpoints = 5;

}  // namespace trov::net
