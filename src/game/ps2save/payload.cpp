/*
 * Wraps a body in the memory-card header and takes it out again. Both directions work on the same
 * stored form: the CRC covers the inverted bytes, so closing inverts before it sums and opening
 * sums before it inverts back. Opening checks the size, version, bounds and CRC in that order, and
 * the first failure throws; the region code and tag are written but not checked.
 */
#include "game/ps2save/payload.h"

#include <string>

#include "core/bytes/compression.h"

namespace trov::game::ps2save {
namespace {

constexpr std::uint32_t kBodyOffset = 64;
constexpr std::size_t kDataOffsetAt = 0;
constexpr std::size_t kDataSizeAt = 4;
constexpr std::size_t kRegionAt = 8;
constexpr std::size_t kVersionAt = 10;
constexpr std::size_t kCrcAt = 12;
constexpr std::size_t kTagAt = 16;
constexpr std::string_view kTag = "Base";

void invert(std::span<std::uint8_t> bytes) {
    for (std::uint8_t& byte : bytes) {
        byte = static_cast<std::uint8_t>(~byte);
    }
}

[[noreturn]] void fail(std::string_view name, std::string_view fault) {
    throw FormatError(std::string(name) + ": " + std::string(fault));
}

}  // namespace

std::uint32_t crc32(ByteSpan bytes) {
    return crc32_of(bytes);
}

Bytes open_payload(ByteSpan file, std::uint16_t version, std::string_view name) {
    if (file.size() < kPayloadHeaderSize) {
        fail(name, "too short: " + std::to_string(file.size()) + " bytes, less than its " +
                       std::to_string(kPayloadHeaderSize) + "-byte header");
    }
    const std::uint16_t found = read_u16(file, kVersionAt);
    if (found != version) {
        fail(name, "unsupported version " + std::to_string(found) + ", expected " +
                       std::to_string(version));
    }
    // The body is found through the header's own offset and size, so the padding after it is left
    // out of the CRC and the result.
    const std::uint64_t offset = read_u32(file, kDataOffsetAt);
    const std::uint64_t size = read_u32(file, kDataSizeAt);
    if (!fits(file, offset, size)) {
        fail(name, "truncated: its " + std::to_string(size) + " bytes at " +
                       std::to_string(offset) + " run past the file's " +
                       std::to_string(file.size()));
    }
    const ByteSpan stored = file.subspan(offset, size);
    if (crc32(stored) != read_u32(file, kCrcAt)) {
        fail(name, "CRC mismatch");
    }
    Bytes body = to_bytes(stored);
    invert(body);
    return body;
}

Bytes close_payload(Bytes body, std::uint16_t version, std::uint16_t region_code) {
    invert(body);
    const std::size_t size = body.size();
    // Adds the 64-byte header and rounds up to a multiple of 64 in one step: 464 + 127 is 591,
    // which masks down to 576, and an empty body gives 64.
    Bytes file((size + 127) & ~std::size_t{63}, 0);
    store_le<std::uint32_t>(file, kDataOffsetAt, kBodyOffset);
    store_le<std::uint32_t>(file, kDataSizeAt, static_cast<std::uint32_t>(size));
    store_le<std::uint16_t>(file, kRegionAt, region_code);
    store_le<std::uint16_t>(file, kVersionAt, version);
    store_le<std::uint32_t>(file, kCrcAt, crc32(body));
    std::copy(kTag.begin(), kTag.end(), file.begin() + kTagAt);
    std::copy(body.begin(), body.end(), file.begin() + kBodyOffset);
    return file;
}

}  // namespace trov::game::ps2save
