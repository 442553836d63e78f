#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

// The variable-length codes of MPEG-2 video, as single-lookup tables. Each is built once, on first
// use and safely from any thread, from the list of its codes as the standard prints them.

namespace trov::video {

struct VlcEntry {
    std::int16_t value = 0;
    /// 0 where the bits begin no code.
    std::uint8_t length = 0;
};

/// Indexed by the next `bits` bits of the stream.
struct VlcTable {
    int bits = 0;
    std::vector<VlcEntry> entries;
};

/// A code as '0' and '1' (blanks ignored), with an 's' at its end where a sign bit follows.
struct VlcCode {
    const char* pattern;
    int value;
};

/// Throws std::logic_error for codes that are too long or overlap: defects in a list.
VlcTable build(int bits, std::span<const VlcCode> codes);
void fill(VlcTable& table, std::string_view pattern, int value);

struct DctEntry {
    std::uint8_t run = 0;
    std::uint8_t level = 0;
    /// Without the sign bit; 0 where the bits begin no code.
    std::uint8_t length = 0;
};

/// Entries 0 to 1023 by the next 10 bits, for codes that do not begin with six zeros; the others
/// at 1024 plus the next 16 bits.
using DctTable = std::array<DctEntry, 2048>;

inline constexpr std::uint8_t kEndOfBlock = 64;
inline constexpr std::uint8_t kEscape = 65;

struct DctCode {
    const char* pattern;
    std::uint8_t run;
    std::uint8_t level;
};

void dct_fill(DctTable& table, std::string_view pattern, std::uint8_t run, std::uint8_t level);

/// Macroblock type flags.
inline constexpr int kMbQuant = 1;
inline constexpr int kMbForward = 2;
inline constexpr int kMbBackward = 4;
inline constexpr int kMbPattern = 8;
inline constexpr int kMbIntra = 16;

/// Values -1 for the escape (33 more) and -2 for stuffing.
inline constexpr int kAddressEscape = -1;
inline constexpr int kAddressStuffing = -2;

const VlcTable& vlc_mb_address_increment();
const VlcTable& vlc_mb_type_i();
const VlcTable& vlc_mb_type_p();
const VlcTable& vlc_mb_type_b();
const VlcTable& vlc_coded_block_pattern();
const VlcTable& vlc_motion_code();
const VlcTable& vlc_dc_size_luma();
const VlcTable& vlc_dc_size_chroma();

const DctTable& dct_table_zero();
const DctTable& dct_table_one();
DctTable build_dct_zero();
DctTable build_dct_one();

}  // namespace trov::video
