// Just enough of the console's instruction set to recognise code that addresses data.
#pragma once

#include <cstdint>

namespace trov::sim::exact::mips {

enum Opcode : std::uint32_t {
    kSpecial = 0,
    kRegimm = 1,
    kJ = 2,
    kJal = 3,
    kAddiu = 9,
    kOri = 13,
    kLui = 15,
    kCop1 = 17,
    kCop2 = 18,
    kDaddiu = 25,
    kMultimedia = 28,
    kFirstLoadStore = 32,
    kCache = 47,
    kPref = 51,
};

/// Of `kSpecial`.
enum Function : std::uint32_t {
    kJr = 8,
    kJalr = 9,
    kSyscall = 12,
    kBreak = 13,
    kSync = 15,
    kDaddu = 45,
};

inline constexpr std::uint32_t kGp = 28;
inline constexpr std::uint32_t kSp = 29;
inline constexpr std::uint32_t kReturn = 0x03E00008;  // jr ra

struct Instruction {
    std::uint32_t word;

    std::uint32_t opcode() const { return word >> 26; }
    std::uint32_t rs() const { return (word >> 21) & 31; }
    std::uint32_t rt() const { return (word >> 16) & 31; }
    std::uint32_t rd() const { return (word >> 11) & 31; }
    std::uint32_t function() const { return word & 63; }
    std::uint32_t immediate() const { return word & 0xFFFF; }
    /// The immediate sign-extended, to be added with wrap-around.
    std::uint32_t offset() const { return (immediate() ^ 0x8000) - 0x8000; }
};

}  // namespace trov::sim::exact::mips
