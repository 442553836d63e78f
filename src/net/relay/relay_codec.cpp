/*
 * Builds and reads the relay protocol's byte messages. A message opens with seven bytes, four of
 * magic, two of version and one of kind, which rv_begin writes and rv_parse checks before handing
 * on a reader set just past them. The put and get functions come in pairs that must keep the same
 * field order, or the two ends disagree on the bytes that follow.
 */
#include "net/relay/relay_codec.h"

#include <algorithm>

#include "core/bytes/fnv.h"
#include "core/text/strings.h"

namespace trov::net {
namespace {

constexpr std::size_t kMaxGameId = 32;
// Four bytes of magic, two of version and one of kind; also the offset where the body starts.
constexpr std::size_t kMinMessage = 7;

bool begins_with(ByteSpan bytes, std::string_view magic) {
    return bytes.size() >= magic.size() && as_text(bytes.first(magic.size())) == magic;
}

std::uint64_t fnv_step(std::uint64_t hash, std::uint8_t byte) {
    return (hash ^ byte) * kFnvPrime64;
}

}  // namespace

Writer rv_begin(Rv kind, std::uint16_t version) {
    Writer writer;
    writer.bytes(as_bytes(kRvMagic));
    writer.u16_(version);
    writer.u8_(static_cast<std::uint8_t>(kind));
    return writer;
}

Writer rv_request(Rv kind, std::uint64_t token, const GameVersion& version) {
    Writer writer = rv_begin(kind, kRelayProtocol);
    put_u64(writer, token);
    put_version(writer, version);
    return writer;
}

void put_u64(Writer& writer, std::uint64_t value) {
    writer.u64_(value);
}

std::uint64_t get_u64(Reader& reader) {
    return reader.u64_();
}

void put_version(Writer& writer, const GameVersion& version) {
    writer.u16_(version.major);
    writer.u16_(version.minor);
    writer.u16_(version.patch);
}

GameVersion get_version(Reader& reader) {
    GameVersion version;
    version.major = reader.u16_();
    version.minor = reader.u16_();
    version.patch = reader.u16_();
    return version;
}

void put_endpoints(Writer& writer, const std::vector<std::string>& endpoints, std::size_t max) {
    // The count travels in one byte, so 300 endpoints with a max of 400 write 255, and the count
    // still matches the entries that follow.
    const std::size_t count = std::min({endpoints.size(), max, std::size_t{255}});
    writer.u8_(static_cast<std::uint8_t>(count));
    for (std::size_t i = 0; i < count; ++i) {
        writer.str(endpoints[i]);
    }
}

std::vector<std::string> get_endpoints(Reader& reader, std::size_t max) {
    std::vector<std::string> endpoints;
    const std::uint8_t count = reader.u8_();
    for (std::size_t i = 0; i < count; ++i) {
        std::string text = reader.str();
        // The limit counts positions, not kept entries: with max 2, an empty first entry leaves
        // only the second. Entries past the limit are still read, so the reader ends after the
        // list.
        if (i < max && !text.empty() && text.size() <= kMaxEndpointText) {
            endpoints.push_back(std::move(text));
        }
    }
    return endpoints;
}

bool valid_game_id(std::string_view id) {
    if (id.empty() || id.size() > kMaxGameId) {
        return false;
    }
    return std::all_of(id.begin(), id.end(), [](char c) {
        return (c >= 'a' && c <= 'z') || is_digit(c) || c == '-' || c == '.' || c == '_';
    });
}

void put_game_tag(Writer& writer, const GameTag& tag) {
    writer.str(tag.id);
    put_version(writer, tag.version);
}

std::optional<GameTag> get_game_tag(Reader reader) {
    if (reader.remaining() == 0) {
        return std::nullopt;
    }
    GameTag tag;
    tag.id = reader.str();
    tag.version = get_version(reader);
    // One test after both reads drops the whole tag if either of them failed.
    if (!reader.ok || !valid_game_id(tag.id)) {
        return std::nullopt;
    }
    return tag;
}

void rv_pad(Writer& writer, std::size_t size) {
    // Only grows the buffer: a message already longer than size is left whole, not cut.
    if (writer.buf.size() < size) {
        writer.buf.resize(size, 0);
    }
}

std::uint16_t rv_version(ByteSpan bytes) {
    if (bytes.size() < kMinMessage || !begins_with(bytes, kRvMagic)) {
        return 0;
    }
    // Low byte first: bytes 01 02 give 0x0201, which is 513.
    return static_cast<std::uint16_t>(bytes[4] | (bytes[5] << 8));
}

bool rv_parse(ByteSpan bytes, Rv& kind, Reader& reader) {
    if (rv_version(bytes) != kRelayProtocol) {
        return false;
    }
    // The size check in rv_version already covers byte 6. The value is not compared with the
    // enumerators, so callers must expect kinds that have no name.
    kind = static_cast<Rv>(bytes[6]);
    reader = Reader(bytes);
    reader.pos = kMinMessage;
    return true;
}

std::string_view platform_name(RvPlatform platform) {
    switch (platform) {
    case RvPlatform::windows:
        return "windows";
    case RvPlatform::macos:
        return "macos";
    case RvPlatform::linux:
        return "linux";
    case RvPlatform::android:
        return "android";
    case RvPlatform::other:
        return "other";
    }
    return "unknown";
}

std::uint64_t pair_key(std::uint64_t session_key, std::uint8_t a, std::uint8_t b) {
    std::uint64_t hash = kFnvStart64;
    for (int i = 0; i < 8; ++i) {
        // Feeds the key low byte first by shifting, so both ends hash the same bytes whatever
        // their machine's byte order.
        hash = fnv_step(hash, static_cast<std::uint8_t>(session_key >> (8 * i)));
    }
    // Smaller number first, so (3, 1) and (1, 3) give the same key.
    hash = fnv_step(hash, std::min(a, b));
    hash = fnv_step(hash, std::max(a, b));
    // Zero is never returned: a hash of 0 becomes 1.
    return hash <= 1 ? 1 : hash;
}

}  // namespace trov::net
