/*
 * Folds a run of bytes, 32 at a time, into four 64-bit lanes, then mixes the lanes and the length
 * into the two words of a ContentHash. The constants, the stripe size and the order of the steps
 * all shape the result, so changing one of them changes the hash of the same data.
 */
#include "core/bytes/content_hash.h"

#include <array>
#include <bit>
#include <cstring>

namespace trov {
namespace {

static_assert(std::endian::native == std::endian::little, "stripes are read as host words");

using Lanes = std::array<std::uint64_t, 4>;

constexpr std::uint64_t kPrime1 = 0x9E3779B185EBCA87;
constexpr std::uint64_t kPrime2 = 0xC2B2AE3D27D4EB4F;
constexpr Lanes kSeeds = {0x60EA27EEADC0B5D6, 0xC2B2AE3D27D4EB4F, 0x27D4EB2F165667C5,
                          0x61C8864E7A143579};
constexpr std::size_t kStripe = sizeof(Lanes);

/// Takes in up to one stripe; a shorter one is padded with zeros.
void absorb(Lanes& lanes, const std::uint8_t* bytes, std::size_t size) {
    Lanes words{};
    std::memcpy(words.data(), bytes, size);
    for (std::size_t k = 0; k < lanes.size(); ++k) {
        lanes[k] = std::rotl(lanes[k] + words[k] * kPrime2, 31) * kPrime1;
    }
}

}  // namespace

ContentHash content_hash(const void* data, std::size_t size) {
    const auto* bytes = static_cast<const std::uint8_t*>(data);
    Lanes lanes = kSeeds;
    std::size_t offset = 0;
    for (; offset + kStripe <= size; offset += kStripe) {
        absorb(lanes, bytes + offset, kStripe);
    }
    // Empty input skips this too, so its data pointer is not read.
    if (offset < size) {
        absorb(lanes, bytes + offset, size - offset);
    }
    const std::uint64_t sum = std::rotl(lanes[0], 1) + std::rotl(lanes[1], 7) +
                              std::rotl(lanes[2], 12) + std::rotl(lanes[3], 18);
    const std::uint64_t folded =
        std::rotl(lanes[1], 23) ^ std::rotl(lanes[2], 37) ^ std::rotl(lanes[3], 51) ^ lanes[0];
    // The length goes in because padding hides it: without it, a lone byte 1 and the bytes 1, 0
    // would fill the same stripe and hash alike.
    return {splitmix64_finish(sum), splitmix64_finish(size + folded)};
}

}  // namespace trov
