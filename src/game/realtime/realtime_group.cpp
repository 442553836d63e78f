/*
 * Finds texts registered at start-up by scanning the program image for MIPS code instead of
 * running it. The search first works out the global pointer from the entry code, then treats each
 * lui a1 as the possible start of a registration call and collects the arguments from the ten
 * words after it. Only a candidate with all arguments present, a plausible count and the wanted
 * group name has its tables read. Memory turns console addresses into checked reads, so a bad
 * pointer yields no word or an empty string.
 */
#include "game/realtime/realtime_group.h"

#include <cstdint>
#include <optional>

#include "disc/files/core_image.h"

namespace trov::game {
namespace {

// The MIPS instructions of a registration call.
constexpr std::uint32_t kLuiMask = 0xFC1F0000;
// The mask leaves the opcode and target register, so these match whatever value is loaded.
constexpr std::uint32_t kLuiA0 = 0x3C040000;
constexpr std::uint32_t kLuiA1 = 0x3C050000;
constexpr std::uint32_t kLuiA2 = 0x3C060000;
constexpr std::uint32_t kLuiA3 = 0x3C070000;
constexpr std::uint32_t kAddiuA0A0 = 0x2484;  // the upper half of the word
// daddu gp, a0, zero: the move that sets the global pointer from a0.
constexpr std::uint32_t kDadduGpA0 = 0x0080E02D;
constexpr std::uint32_t kAddiu = 9;
constexpr std::uint32_t kRegZero = 0, kRegA1 = 5, kRegA2 = 6, kRegA3 = 7, kRegT0 = 8, kRegGp = 28;

constexpr std::uint32_t kEntryScan = 256;
constexpr int kCallWords = 10;
constexpr std::size_t kMaxString = 256;
constexpr std::int32_t kMaxCount = 256;

/// The image as console memory.
class Memory {
public:
    explicit Memory(const CoreImage& image) : image_(image) {}

    // Addresses are 64 bits wide so that adding to one near the top of the 32-bit range cannot
    // wrap back into the image.
    bool has_word(std::uint64_t address) const {
        return address >= image_.base && address - image_.base + 4 <= image_.bytes.size();
    }
    std::optional<std::uint32_t> word(std::uint64_t address) const {
        if (!has_word(address)) {
            return std::nullopt;
        }
        const std::uint8_t* p = image_.bytes.data() + (address - image_.base);
        // The top byte is widened before its shift, since shifting it as an int could reach the
        // sign bit.
        return static_cast<std::uint32_t>(p[0] | p[1] << 8 | p[2] << 16) |
               static_cast<std::uint32_t>(p[3]) << 24;
    }
    // Stops at a zero byte, the image's end or 256 characters, so an unterminated string is cut.
    std::string string(std::uint64_t address) const {
        std::string text;
        if (address < image_.base) {
            return text;
        }
        for (std::uint64_t at = address - image_.base;
             at < image_.bytes.size() && text.size() < kMaxString && image_.bytes[at] != 0; ++at) {
            text += static_cast<char>(image_.bytes[at]);
        }
        return text;
    }
    /// The string that a table entry points at; empty for a table entry outside the image.
    std::string string_at_entry(std::uint64_t table, std::int32_t index) const {
        const std::uint64_t address = table + 4 * static_cast<std::uint64_t>(index);
        if (table < image_.base || table % 4 != 0 || !has_word(address)) {
            return {};
        }
        return string(*word(address));
    }
    const CoreImage& image() const { return image_; }

private:
    const CoreImage& image_;
};

struct IType {
    std::uint32_t opcode, rs, rt;
    std::int32_t imm;
};

// The immediate is signed, so a lower half of 0x8000 or more subtracts from the upper half:
// 0x00350000 with 0x8100, read as -0x7F00, gives 0x00348100.
IType decode(std::uint32_t word) {
    return {word >> 26, (word >> 21) & 31, (word >> 16) & 31,
            static_cast<std::int32_t>(static_cast<std::int16_t>(word & 0xFFFF))};
}

std::uint32_t upper(std::uint32_t word) {
    return (word & 0xFFFF) << 16;
}

/// The value the start-up code gives the global pointer; none when it is not met or is 0.
std::optional<std::uint32_t> global_pointer(const Memory& memory) {
    const CoreImage& image = memory.image();
    if (image.entry > 0xFFFFFEFF || image.entry % 4 != 0) {
        return std::nullopt;
    }
    std::uint32_t high = 0;
    std::uint32_t a0 = 0;
    for (std::uint64_t at = image.entry; at < std::uint64_t{image.entry} + kEntryScan; at += 4) {
        const std::optional<std::uint32_t> word = memory.word(at);
        if (!word) {
            continue;
        }
        if ((*word & kLuiMask) == kLuiA0) {
            // Both are set because an address whose lower half is zero needs no addiu.
            high = a0 = upper(*word);
        } else if (*word >> 16 == kAddiuA0A0) {
            a0 = high + static_cast<std::uint32_t>(decode(*word).imm);
        } else if (*word == kDadduGpA0) {
            return a0 != 0 ? std::optional(a0) : std::nullopt;
        }
    }
    return std::nullopt;
}

struct CallSite {
    std::uint32_t name = 0;
    std::uint32_t keys = 0;
    std::uint32_t values = 0;
    std::int32_t count = 0;
};

/// What the ten words after a `lui a1` load into the call's arguments.
CallSite read_call(const Memory& memory, std::uint64_t start, std::uint32_t a1_high,
                   std::optional<std::uint32_t> gp) {
    CallSite call;
    std::uint32_t a2_high = 0;
    std::uint32_t a3_high = 0;
    // Arguments may be loaded in any order, except that a lui must come before the addiu that
    // completes it. A later match replaces an earlier one.
    for (int i = 1; i <= kCallWords; ++i) {
        const std::optional<std::uint32_t> word = memory.word(start + 4 * i);
        if (!word) {
            continue;
        }
        const IType op = decode(*word);
        const bool addiu = op.opcode == kAddiu;
        const auto plus = [&](std::uint32_t base) {
            return base + static_cast<std::uint32_t>(op.imm);
        };
        if (addiu && op.rs == kRegA1 && op.rt == kRegA1) {
            call.name = plus(a1_high);
        } else if ((*word & kLuiMask) == kLuiA2) {
            a2_high = upper(*word);
        } else if ((*word & kLuiMask) == kLuiA3) {
            a3_high = upper(*word);
        } else if (a2_high != 0 && addiu && op.rs == kRegA2 && op.rt == kRegA2) {
            call.keys = plus(a2_high);
        } else if (a3_high != 0 && addiu && op.rs == kRegA3 && op.rt == kRegA3) {
            call.values = plus(a3_high);
        } else if (gp && addiu && op.rs == kRegGp && op.rt == kRegA2) {
            // A table near the global pointer is loaded by one addiu from gp, with no lui; this
            // form goes unrecognised when gp is unknown.
            call.keys = plus(*gp);
        } else if (gp && addiu && op.rs == kRegGp && op.rt == kRegA3) {
            call.values = plus(*gp);
        } else if (addiu && op.rs == kRegZero && op.rt == kRegT0) {
            call.count = op.imm;
        }
    }
    return call;
}

}  // namespace

RealtimeGroup find_realtime_group(const CoreImage& image, std::string_view group) {
    RealtimeGroup result;
    const Memory memory(image);
    if (image.base % 4 != 0 || image.bytes.size() < 4) {
        return result;
    }
    const std::optional<std::uint32_t> gp = global_pointer(memory);
    const std::uint64_t end = std::uint64_t{image.base} + image.bytes.size();
    for (std::uint64_t at = image.base; result.empty() && at + 4 <= end; at += 4) {
        const std::uint32_t word = *memory.word(at);
        if ((word & kLuiMask) != kLuiA1) {
            continue;
        }
        const CallSite call = read_call(memory, at, upper(word), gp);
        // A zero name, keys or values address means that the argument was not found, as with a lui
        // a1 from unrelated code.
        if (call.name == 0 || call.keys == 0 || call.values == 0 || call.count < 1 ||
            call.count > kMaxCount || memory.string(call.name) != group) {
            continue;
        }
        // The count is at least 1, so a match always fills the result and ends the outer loop.
        // Unreadable entries stay as empty strings, which keeps keys and values paired.
        for (std::int32_t i = 0; i < call.count; ++i) {
            result.emplace_back(memory.string_at_entry(call.keys, i),
                                memory.string_at_entry(call.values, i));
        }
    }
    return result;
}

// A missing key and a key with an empty value look the same to the caller.
std::string find_realtime_default(const CoreImage& image, std::string_view group,
                                  std::string_view key) {
    for (const auto& [name, value] : find_realtime_group(image, group)) {
        if (name == key) {
            return value;
        }
    }
    return {};
}

}  // namespace trov::game
