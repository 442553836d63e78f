/*
 * Builds and reads the 17-byte punch packets, and walks a player's list of endpoints either to
 * send to them or to recognise a sender.
 */
#include "net/session/links/punch_packet.h"

#include <algorithm>

#include "net/relay/relay_codec.h"
#include "net/session/links/messages.h"
#include "net/wire/game_version.h"
#include "net/wire/reader.h"

namespace trov::net {
namespace {

// 4 bytes of magic, 2 of protocol, 8 of key, then `from`, `to` and `reply` at one byte each.
constexpr std::uint16_t kPunchSize = 17;

}  // namespace

Writer punch_packet(const PunchPacket& punch) {
    Writer w;
    w.bytes(as_bytes(kPunchMagic));
    w.u16_(kSessionProtocol);
    w.u64_(punch.key);
    w.u8_(punch.from);
    w.u8_(punch.to);
    w.u8_(punch.reply ? 1 : 0);
    return w;
}

std::optional<PunchPacket> read_punch(ByteSpan bytes) {
    if (bytes.size() < kPunchSize) {
        return std::nullopt;
    }
    Reader reader(bytes);
    reader.bytes(4);
    const std::uint16_t protocol = reader.u16_();
    PunchPacket punch;
    punch.key = reader.u64_();
    punch.from = reader.u8_();
    punch.to = reader.u8_();
    punch.reply = reader.u8_() != 0;
    if (!reader.ok || protocol != kSessionProtocol) {
        return std::nullopt;
    }
    return punch;
}

void punch_endpoints(const std::vector<std::string>& endpoints,
                     const std::function<void(const Address&)>& send) {
    // The limit counts list entries, not addresses sent to: of seven entries with the second not
    // numeric, four are sent to.
    const std::size_t count = std::min(endpoints.size(), kMaxEndpoints);
    for (std::size_t i = 0; i < count; ++i) {
        Address to;
        if (resolve_numeric(endpoints[i], kSessionPort, to)) {
            send(to);
        }
    }
}

bool from_an_endpoint(const std::vector<std::string>& endpoints, const Address& from) {
    bool found = false;
    // The callback compares instead of sending, so the endpoints recognised are the same ones that
    // get punched.
    punch_endpoints(endpoints,
                    [&](const Address& endpoint) { found = found || same_host(endpoint, from); });
    return found;
}

}  // namespace trov::net
