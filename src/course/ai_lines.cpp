/*
 * Reads a section of AI lines into points in the course frame. `AiLines::parse` checks the header,
 * narrows the data to the size that it states and reads each line through its offset in the
 * header. Offsets and counts are checked before the points are read, and a bad one throws. The
 * points come out at height 0 until `project` lays them on a road.
 */
#include "course/ai_lines.h"

#include <algorithm>
#include <cmath>

#include "core/bytes/format_error.h"

namespace trov::course {
namespace {

constexpr std::uint32_t kPlainVersion = 7;
constexpr std::uint32_t kNamedVersion = 8;
constexpr std::size_t kLineOffsets = 12;
constexpr std::size_t kNameSize = 32;
constexpr float kHeadingUnit = -0.0015339808f;  // -2 pi / 4096
constexpr float kClosedGap = 250;

float from_fixed(std::uint32_t word) {
    // The word passes through a signed type so that its top bit is the sign: 0xFFFFF000 is -4096
    // and gives -1.
    return static_cast<float>(static_cast<std::int32_t>(word)) * 0x1p-12f;
}

AiPoint read_point(ByteSpan bytes, std::size_t at) {
    AiPoint point;
    point.flag_word = read_u32(bytes, at);
    point.x_word = read_u32(bytes, at + 4);
    point.z_word = read_u32(bytes, at + 8);
    point.segment_word = read_u32(bytes, at + 16);
    point.radius_word = read_u32(bytes, at + 24);
    point.heading_word = read_u32(bytes, at + 36);
    // Only x changes sign on the way into the course frame; the raw words stay as read.
    point.x = -from_fixed(point.x_word);
    point.z = from_fixed(point.z_word);
    point.radius = from_fixed(point.radius_word);
    // Only the low 16 bits count, as a signed number: 1024 gives about -1.571, a quarter turn.
    point.heading = static_cast<std::int16_t>(point.heading_word) * kHeadingUnit;
    return point;
}

AiLine read_line(ByteSpan block, std::size_t at) {
    if (at + 4 > block.size()) {
        throw FormatError("AI lines: line offset out of range");
    }
    const std::size_t count = read_u32(block, at);
    // The check above guarantees that this subtraction can't wrap below zero.
    if (count * AiLines::kPointSize > block.size() - 4 - at) {
        throw FormatError("AI lines: line too long");
    }
    AiLine line;
    for (std::size_t i = 0; i < count; ++i) {
        line.points.push_back(read_point(block, at + 4 + i * AiLines::kPointSize));
    }
    if (count > 3) {
        const AiPoint& first = line.points.front();
        const AiPoint& last = line.points.back();
        line.closed = std::hypot(first.x - last.x, first.z - last.z) < kClosedGap;
    }
    return line;
}

std::string read_name(ByteSpan block) {
    if (block.size() < AiLines::kHeaderSize + kNameSize) {
        throw FormatError("AI lines: section too small");
    }
    const ByteSpan name = block.subspan(AiLines::kHeaderSize, kNameSize);
    // The name ends at the first control byte, such as a zero, or fills all 32 bytes.
    return {name.begin(), std::ranges::find_if(name, [](std::uint8_t c) { return c < 0x20; })};
}

}  // namespace

AiLines AiLines::parse(ByteSpan bytes) {
    if (bytes.size() < kHeaderSize) {
        throw FormatError("AI lines: section too small");
    }
    const std::size_t used = read_u32(bytes, 0);
    const std::uint32_t version = read_u32(bytes, 4);
    const bool known = version == kPlainVersion || version == kNamedVersion;
    if (!known || used < kHeaderSize || used > bytes.size()) {
        throw FormatError("AI lines: bad header");
    }
    const ByteSpan block = bytes.first(used);
    AiLines result;
    if (version == kNamedVersion) {
        result.name = read_name(block);
    }
    for (std::size_t i = 0; i < kLineCount; ++i) {
        // The seven offsets start at 12 and end at 40, the header's size, so the first size check
        // covers them.
        const std::size_t at = read_u32(block, kLineOffsets + 4 * i);
        // An absent line still takes its place, so that a line's index stays its number in the
        // file.
        result.lines.push_back(at == 0 ? AiLine() : read_line(block, at));
    }
    return result;
}

void AiLines::project(const Road& road) {
    for (AiLine& line : lines) {
        for (AiPoint& point : line.points) {
            // Off the road a point keeps the height it had.
            point.y = road.height_at(point.x, point.z).value_or(point.y);
        }
    }
}

}  // namespace trov::course
