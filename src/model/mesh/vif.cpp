/*
 * Cuts a VIF stream into commands and turns UNPACK payloads into numbers. parse_vif reads a code
 * word, asks payload_size how many bytes follow it and keeps a view of them; VifCommand::unpack
 * then splits the code word into fields. unpack_words widens the components to 32 bits, and
 * unpack_floats converts its result. The GIF tag and PRIM decoders stand apart and pick out bit
 * fields. Payloads are views, so the stream's bytes must outlive the commands.
 */
#include "model/mesh/vif.h"

#include <algorithm>
#include <bit>

#include "core/bytes/byte_reader.h"
#include "core/text/strings.h"

namespace trov::ps2 {
namespace {

constexpr std::uint32_t kPacked = 3;  // `vl` of the 5-5-5-1 format

constexpr std::uint32_t kMark = 0x07;  // The last of the commands that only set a register.
constexpr std::uint32_t kFlushE = 0x10;
constexpr std::uint32_t kFlush = 0x11;
constexpr std::uint32_t kFlushA = 0x13;
constexpr std::uint32_t kMsCal = 0x14;
constexpr std::uint32_t kMsCalF = 0x15;
constexpr std::uint32_t kMsCnt = 0x17;
constexpr std::uint32_t kStMask = 0x20;
constexpr std::uint32_t kStRow = 0x30;
constexpr std::uint32_t kStCol = 0x31;
constexpr std::uint32_t kMpg = 0x4A;
constexpr std::uint32_t kDirect = 0x50;
constexpr std::uint32_t kDirectHl = 0x51;

bool bit(std::uint64_t value, int index) {
    return (value >> index) & 1;
}

/// A count field in which 0 stands for the largest count.
std::uint32_t count_field(std::uint32_t code, int first, int bits) {
    // Subtracting 1 before masking makes 0 wrap to the top: with 8 bits, 0 gives 0xFF and then
    // 256, while 5 gives 4 and then 5.
    return (((code >> first) - 1) & ((1u << bits) - 1)) + 1;
}

// Bytes that follow the code word. With a wrong size parse_vif would take payload for the next
// command, so an unknown command throws instead of being skipped.
std::size_t payload_size(const VifCommand& command) {
    if (command.is_unpack()) {
        const VifUnpack unpack = command.unpack();
        return vif_unpack_bytes(unpack.vn, unpack.vl, unpack.num);
    }
    // Bit 31 is the interrupt flag, not part of the command number.
    const std::uint32_t cmd = (command.code >> 24) & 0x7F;
    switch (cmd) {
    case kFlushE:
    case kFlush:
    case kFlushA:
    case kMsCal:
    case kMsCalF:
    case kMsCnt:
        return 0;
    case kStMask:
        return 4;
    case kStRow:
    case kStCol:
        return 16;
    case kMpg:
        return count_field(command.code, 16, 8) * 8;
    case kDirect:
    case kDirectHl:
        return count_field(command.code, 0, 16) * 16;
    default:
        if (cmd > kMark) {
            throw FormatError(strprintf("unknown VIF command 0x%02x", cmd));
        }
        return 0;
    }
}

// Signed narrow components are sign-extended: the byte 0xFF becomes 0xFFFFFFFF, or 0xFF when `usn`
// is set. The packed format must not get here, as the default case would read it as bytes.
std::uint32_t read_component(ByteReader& reader, const VifUnpack& unpack) {
    switch (unpack.vl) {
    case 0:
        return reader.u32();
    case 1:
        return unpack.usn ? reader.u16() : reader.s16();
    default:
        return unpack.usn ? reader.u8() : reader.s8();
    }
}

float component_value(std::uint32_t word, const VifUnpack& unpack) {
    if (unpack.vl == 0) {
        return std::bit_cast<float>(word);
    }
    // Unsigned components are at most 16 bits wide, so they are never negative here.
    return static_cast<float>(static_cast<std::int32_t>(word));
}

}  // namespace

VifUnpack VifCommand::unpack() const {
    return {.vn = (code >> 26) & 3,
            .vl = (code >> 24) & 3,
            .num = count_field(code, 16, 8),
            .addr = code & 0x3FF,
            .usn = bit(code, 14),
            .flg = bit(code, 15),
            .mask = bit(code, 28),
            .data = payload};
}

std::vector<VifCommand> parse_vif(ByteSpan stream) {
    std::vector<VifCommand> commands;
    ByteReader reader(stream, "VIF payload past end of packet");
    while (reader.remaining() >= 4) {
        VifCommand& command = commands.emplace_back();
        command.code = reader.u32();
        command.payload = reader.bytes(payload_size(command));
    }
    return commands;
}

std::size_t vif_unpack_bytes(std::uint32_t vn, std::uint32_t vl, std::uint32_t num) {
    if (vl >= kPacked && vn != 3) {
        throw FormatError("invalid VIF UNPACK format");
    }
    // `4 >> vl` is 4, 2 or 1 bytes per component. Three elements of three bytes each (vn 2, vl 2)
    // take 9 bytes, padded to 12.
    const std::size_t element = vl >= kPacked ? 2 : (vn + 1) * (4 >> vl);
    return align_up(num * element, 4);
}

std::vector<std::array<std::uint32_t, 4>> unpack_words(const VifUnpack& unpack) {
    // Computing the size also rejects a packed format whose `vn` is not 3, so the loop below need
    // not test for it.
    if (unpack.data.size() < vif_unpack_bytes(unpack.vn, unpack.vl, unpack.num)) {
        throw FormatError("VIF UNPACK data truncated");
    }
    std::vector<std::array<std::uint32_t, 4>> elements(unpack.num);
    ByteReader reader(unpack.data);
    for (auto& element : elements) {
        if (unpack.vl == kPacked) {
            const std::uint32_t g = reader.u16();
            // Each 5-bit channel moves to the top of a byte and the last bit becomes 0x80: 0x801F
            // gives {0xF8, 0, 0, 0x80}.
            element = {(g << 3) & 0xF8, (g >> 2) & 0xF8, (g >> 7) & 0xF8, (g >> 8) & 0x80};
            continue;
        }
        for (std::uint32_t c = 0; c <= unpack.vn; ++c) {
            element[c] = read_component(reader, unpack);
        }
    }
    return elements;
}

std::vector<std::array<float, 4>> unpack_floats(const VifUnpack& unpack) {
    const auto words = unpack_words(unpack);
    std::vector<std::array<float, 4>> elements(words.size());
    for (std::size_t i = 0; i < words.size(); ++i) {
        for (std::size_t c = 0; c < 4; ++c) {
            elements[i][c] = component_value(words[i][c], unpack);
        }
    }
    return elements;
}

GifTag GifTag::decode(std::uint64_t lo, std::uint64_t hi) {
    return {.nloop = static_cast<std::uint32_t>(lo & 0x7FFF),
            .eop = bit(lo, 15),
            .pre = bit(lo, 46),
            .prim = static_cast<std::uint32_t>((lo >> 47) & 0x7FF),
            .flg = static_cast<std::uint32_t>((lo >> 58) & 3),
            .nreg = static_cast<std::uint32_t>(lo >> 60),
            .regs = hi};
}

GifTag GifTag::decode(ByteSpan bytes) {
    // The array starts zeroed, so a short span leaves zeros in the bytes it does not reach.
    std::array<std::uint8_t, 16> tag{};
    std::copy_n(bytes.begin(), std::min(bytes.size(), tag.size()), tag.begin());
    return decode(read_u64(tag, 0), read_u64(tag, 8));
}

// For example 0x5C is a strip (4) with `iip`, `tme` and `abe` set.
Prim Prim::decode(std::uint32_t value) {
    return {.type = value & 7,
            .iip = bit(value, 3),
            .tme = bit(value, 4),
            .fge = bit(value, 5),
            .abe = bit(value, 6),
            .aa1 = bit(value, 7),
            .fst = bit(value, 8),
            .ctxt = bit(value, 9),
            .fix = bit(value, 10)};
}

}  // namespace trov::ps2
