/*
 * Packs the numbers and sized blocks of a race record, and turns malformed numbers into a
 * FormatError.
 */
#include "sim/record/record_bytes.h"

namespace trov::sim::exact {
namespace {

constexpr std::uint8_t kMore = 0x80;
constexpr int kGroupBits = 7;

}  // namespace

void write_varint(ByteWriter& out, std::uint32_t value) {
    // Seven bits go out at a time, lowest first: 300 becomes 0xAC, 0x02.
    for (; value >= kMore; value >>= kGroupBits) {
        out.u8(static_cast<std::uint8_t>(value) | kMore);
    }
    out.u8(static_cast<std::uint8_t>(value));
}

std::uint32_t read_varint(ByteReader& in) {
    std::uint32_t value = 0;
    // Five groups, at shifts 0 to 28, cover 32 bits. If the fifth still announces another, the
    // number is refused.
    for (int shift = 0; shift < 32; shift += kGroupBits) {
        const std::uint32_t byte = in.u8();
        value |= (byte & ~kMore) << shift;
        if (!(byte & kMore)) {
            return value;
        }
    }
    throw FormatError("race record: bad number");
}

void write_sized(ByteWriter& out, ByteSpan bytes) {
    write_varint(out, bytes.size());
    out.bytes(bytes);
}

ByteSpan read_sized(ByteReader& in) {
    return in.bytes(read_varint(in));
}

std::uint32_t within(std::uint32_t value, std::uint64_t limit, const char* fault) {
    if (value > limit) {
        throw FormatError(std::string("race record: ") + fault);
    }
    return value;
}

}  // namespace trov::sim::exact
