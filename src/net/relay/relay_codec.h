#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/bytes/bytes.h"
#include "net/wire/game_version.h"
#include "net/wire/reader.h"
#include "net/wire/writer.h"

// The relay server's messages "ZV3S" (a magic, the relay protocol version, a kind byte, then for
// requests a token and the program's version) and the relayed packets "TROV" (a magic, a link key,
// then a whole peer packet).

namespace trov::net {

inline constexpr std::string_view kRvMagic = "ZV3S";
inline constexpr std::string_view kRelayMagic = "TROV";
inline constexpr std::uint16_t kSessionPort = 47630;
inline constexpr std::uint16_t kRelayPort = 47631;
/// Requests are padded to this size.
inline constexpr std::size_t kRequestSize = 64;
/// The longest endpoint text that is kept.
inline constexpr std::size_t kMaxEndpointText = 63;
inline constexpr std::size_t kRelayHeaderSize = 12;

enum class Rv : std::uint8_t {
    register_host = 1,
    registered = 2,
    keep_alive = 3,
    join = 4,
    host_found = 5,
    joiner = 6,
    bind = 7,
    bound = 8,
    release_session = 9,
    refusal = 10,
    token = 11,
    slot_request = 12,
    slot_answer = 13,
    release_slots = 14,
    version_query = 15,
    versions = 16,
};

/// Refusal reasons that mean more than their text.
inline constexpr std::uint8_t kRefusedJoin = 2;
inline constexpr std::uint8_t kRefusedVersion = 6;

/// What a game says it is, for a server that serves several.
struct GameTag {
    std::string id;
    GameVersion version;
};

/// A refusal of this program's version: the oldest one that plays online, and why.
struct UpdateRequired {
    GameVersion minimum;
    std::string message;  ///< at most 128 bytes
};

Writer rv_begin(Rv kind, std::uint16_t version);
Writer rv_request(Rv kind, std::uint64_t token, const GameVersion& version);

void put_u64(Writer& writer, std::uint64_t value);
std::uint64_t get_u64(Reader& reader);
void put_version(Writer& writer, const GameVersion& version);
GameVersion get_version(Reader& reader);

/// A count byte, then at most `max` address texts.
void put_endpoints(Writer& writer, const std::vector<std::string>& endpoints, std::size_t max);
/// Reads every entry but keeps only those among the first `max` that are 1 to 63 bytes long.
std::vector<std::string> get_endpoints(Reader& reader, std::size_t max);

bool valid_game_id(std::string_view id);
void put_game_tag(Writer& writer, const GameTag& tag);
/// From a copy of the reader; empty when nothing, or nothing valid, is left.
std::optional<GameTag> get_game_tag(Reader reader);

/// Zero bytes up to `size`.
void rv_pad(Writer& writer, std::size_t size);
/// The relay version of a "ZV3S" datagram longer than 6 bytes, else 0.
std::uint16_t rv_version(ByteSpan bytes);
/// True for a readable message of this relay version; the reader stands after the kind byte.
bool rv_parse(ByteSpan bytes, Rv& kind, Reader& reader);

std::string_view platform_name(RvPlatform platform);

/// The link key of the relay link between two players of a session: both ends work out the same.
std::uint64_t pair_key(std::uint64_t session_key, std::uint8_t a, std::uint8_t b);

}  // namespace trov::net
