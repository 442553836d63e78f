/*
 * Unpacks the program file into one flat memory image. `decode` inflates what follows the short
 * header, `read_segments` cuts the result into addressed pieces, and each piece is then copied to
 * its place relative to the lowest address. The pieces are views into the unpacked program, which
 * must live until the copying is done.
 */
#include "disc/files/core_image.h"

#include <algorithm>

#include "core/bytes/compression.h"
#include "core/bytes/format_error.h"

namespace trov {
namespace {

constexpr std::uint16_t kMagic = 0x0101;
constexpr std::size_t kFileHeaderSize = 6;
constexpr std::size_t kSegmentCountAt = 260;
constexpr std::size_t kEntryAt = 264;
constexpr std::size_t kSegmentsAt = 268;
constexpr std::size_t kSegmentHeaderSize = 8;
constexpr std::uint32_t kMaxSegments = 64;
constexpr std::uint64_t kConsoleMemory = 32 << 20;
constexpr std::uint64_t kAddressSpace = std::uint64_t{1} << 32;

struct Segment {
    // Wider than the 32 bits in the file, so that address plus size cannot wrap: 0xFFFFFFF0 + 0x20
    // gives 0x100000010, which the range check refuses.
    std::uint64_t address;
    ByteSpan bytes;
};

std::vector<Segment> read_segments(ByteSpan program) {
    // At least 276 bytes, which also covers the reads of the segment count here and the entry
    // point in `decode`.
    if (program.size() < kSegmentsAt + kSegmentHeaderSize) {
        throw FormatError("CORE.ZV3: too small");
    }
    const std::uint32_t count = read_u32(program, kSegmentCountAt);
    if (count == 0 || count > kMaxSegments) {
        throw FormatError("CORE.ZV3: bad segment count");
    }
    std::vector<Segment> segments;
    ByteSpan rest = program.subspan(kSegmentsAt);
    while (segments.size() < count) {
        if (rest.size() < kSegmentHeaderSize) {
            throw FormatError("CORE.ZV3: segment table past the end");
        }
        const std::uint32_t address = read_u32(rest, 0);
        const std::uint32_t size = read_u32(rest, 4);
        rest = rest.subspan(kSegmentHeaderSize);
        // Compared with what is left after this segment's header, since its bytes follow directly
        // and the next header comes right behind them.
        if (size > rest.size()) {
            throw FormatError("CORE.ZV3: segment past the end");
        }
        segments.push_back({address, rest.first(size)});
        rest = rest.subspan(size);
    }
    return segments;
}

}  // namespace

CoreImage CoreImage::decode(ByteSpan file) {
    if (file.size() < kFileHeaderSize || read_u16(file, 0) != kMagic) {
        throw FormatError("CORE.ZV3: bad header");
    }
    const Bytes program = inflate_raw(file.subspan(kFileHeaderSize), read_u32(file, 2));
    const std::vector<Segment> segments = read_segments(program);

    // Both start at the opposite extreme, so the first segment sets them.
    std::uint64_t low = kAddressSpace;
    std::uint64_t high = 0;
    for (const Segment& segment : segments) {
        low = std::min(low, segment.address);
        high = std::max(high, segment.address + segment.bytes.size());
    }
    // The first test catches segments that are all empty at one address. The span is limited
    // before the buffer is allocated, since two tiny segments far apart would otherwise demand
    // gigabytes.
    if (high <= low || high - low > kConsoleMemory || high >= kAddressSpace) {
        throw FormatError("CORE.ZV3: segments out of range");
    }

    CoreImage image;
    image.entry = read_u32(program, kEntryAt);
    image.base = static_cast<std::uint32_t>(low);
    image.size = static_cast<std::uint32_t>(high - low);
    image.bytes.resize(image.size);
    for (const Segment& segment : segments) {
        // With a lowest address of 0x100000, a segment at 0x100400 lands at offset 0x400. Where
        // segments overlap, the later one in the file wins.
        std::ranges::copy(segment.bytes, image.bytes.data() + (segment.address - low));
    }
    return image;
}

}  // namespace trov
