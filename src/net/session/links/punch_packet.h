#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "core/bytes/bytes.h"
#include "net/socket/address.h"
#include "net/wire/writer.h"

// Punch packets "ZV3P", which open a path through the routers between two machines: between two
// clients under the session key, or between a joiner and the host under the join key.

namespace trov::net {

/// The id a joiner punches with, before the host has given it one.
inline constexpr std::uint8_t kJoinerId = 0xFF;

struct PunchPacket {
    std::uint64_t key = 0;
    std::uint8_t from = 0;
    std::uint8_t to = 0;
    /// The sender has already heard a punch from the receiver.
    bool reply = false;
};

Writer punch_packet(const PunchPacket& punch);
/// Nothing for a cut packet or another protocol.
std::optional<PunchPacket> read_punch(ByteSpan bytes);

/// Calls `send` for each of the first endpoints that is a numeric address.
void punch_endpoints(const std::vector<std::string>& endpoints,
                     const std::function<void(const Address&)>& send);

/// Whether `from` is on the machine of one of the first endpoints. Its port may differ: a router
/// may give each destination a port of its own.
bool from_an_endpoint(const std::vector<std::string>& endpoints, const Address& from);

}  // namespace trov::net
