// The macroblock-level code tables of ISO/IEC 13818-2, Annex B: B-1 to B-4, B-9 (its 4:2:0 part),
// B-10, B-12 and B-13.

#include "video/mpeg/codes/vlc.h"

namespace trov::video {
namespace {

// Blanks only group the digits. The two special values are negative so that they cannot be
// mistaken for an increment of 1 to 33. An increment of 35 is sent as the escape, worth 33,
// followed by 011, worth 2.
constexpr VlcCode kAddressIncrement[] = {
    {"1", 1},
    {"011", 2},
    {"010", 3},
    {"0011", 4},
    {"0010", 5},
    {"0001 1", 6},
    {"0001 0", 7},
    {"0000 111", 8},
    {"0000 110", 9},
    {"0000 1011", 10},
    {"0000 1010", 11},
    {"0000 1001", 12},
    {"0000 1000", 13},
    {"0000 0111", 14},
    {"0000 0110", 15},
    {"0000 0101 11", 16},
    {"0000 0101 10", 17},
    {"0000 0101 01", 18},
    {"0000 0101 00", 19},
    {"0000 0100 11", 20},
    {"0000 0100 10", 21},
    {"0000 0100 011", 22},
    {"0000 0100 010", 23},
    {"0000 0100 001", 24},
    {"0000 0100 000", 25},
    {"0000 0011 111", 26},
    {"0000 0011 110", 27},
    {"0000 0011 101", 28},
    {"0000 0011 100", 29},
    {"0000 0011 011", 30},
    {"0000 0011 010", 31},
    {"0000 0011 001", 32},
    {"0000 0011 000", 33},
    {"0000 0001 111", kAddressStuffing},
    {"0000 0001 000", kAddressEscape},
};

// The bits 00 begin no code, so that slot keeps length 0.
constexpr VlcCode kTypeI[] = {
    {"1", kMbIntra},
    {"01", kMbIntra | kMbQuant},
};

// `kMbQuant` appears only together with `kMbPattern` or `kMbIntra`, here and in the other type
// tables: a new quantiser scale comes only where coefficients can follow.
constexpr VlcCode kTypeP[] = {
    {"1", kMbForward | kMbPattern},
    {"01", kMbPattern},
    {"001", kMbForward},
    {"0001 1", kMbIntra},
    {"0001 0", kMbForward | kMbPattern | kMbQuant},
    {"0000 1", kMbPattern | kMbQuant},
    {"0000 01", kMbIntra | kMbQuant},
};

// Every type that is not intra names at least one prediction direction.
constexpr VlcCode kTypeB[] = {
    {"10", kMbForward | kMbBackward},
    {"11", kMbForward | kMbBackward | kMbPattern},
    {"010", kMbBackward},
    {"011", kMbBackward | kMbPattern},
    {"0010", kMbForward},
    {"0011", kMbForward | kMbPattern},
    {"0001 1", kMbIntra},
    {"0001 0", kMbForward | kMbBackward | kMbPattern | kMbQuant},
    {"0000 11", kMbForward | kMbPattern | kMbQuant},
    {"0000 10", kMbBackward | kMbPattern | kMbQuant},
    {"0000 01", kMbIntra | kMbQuant},
};

// The value has one bit per block, from 32 for the first luma block down to 1 for the last chroma
// block. The shortest code, 111, is 60 = 32 + 16 + 8 + 4: all four luma blocks and no chroma. Each
// value from 0 to 63 appears once.
constexpr VlcCode kCodedBlockPattern[] = {
    {"111", 60},         {"1101", 4},         {"1100", 8},         {"1011", 16},
    {"1010", 32},        {"1001 1", 12},      {"1001 0", 48},      {"1000 1", 20},
    {"1000 0", 40},      {"0111 1", 28},      {"0111 0", 44},      {"0110 1", 52},
    {"0110 0", 56},      {"0101 1", 1},       {"0101 0", 61},      {"0100 1", 2},
    {"0100 0", 62},      {"0011 11", 24},     {"0011 10", 36},     {"0011 01", 3},
    {"0011 00", 63},     {"0010 111", 5},     {"0010 110", 9},     {"0010 101", 17},
    {"0010 100", 33},    {"0010 011", 6},     {"0010 010", 10},    {"0010 001", 18},
    {"0010 000", 34},    {"0001 1111", 7},    {"0001 1110", 11},   {"0001 1101", 19},
    {"0001 1100", 35},   {"0001 1011", 13},   {"0001 1010", 49},   {"0001 1001", 21},
    {"0001 1000", 41},   {"0001 0111", 14},   {"0001 0110", 50},   {"0001 0101", 22},
    {"0001 0100", 42},   {"0001 0011", 15},   {"0001 0010", 51},   {"0001 0001", 23},
    {"0001 0000", 43},   {"0000 1111", 25},   {"0000 1110", 37},   {"0000 1101", 26},
    {"0000 1100", 38},   {"0000 1011", 29},   {"0000 1010", 45},   {"0000 1001", 53},
    {"0000 1000", 57},   {"0000 0111", 30},   {"0000 0110", 46},   {"0000 0101", 54},
    {"0000 0100", 58},   {"0000 0011 1", 31}, {"0000 0011 0", 47}, {"0000 0010 1", 55},
    {"0000 0010 0", 59}, {"0000 0001 1", 27}, {"0000 0001 0", 39}, {"0000 0000 1", 0},
};

// Zero has no sign bit; every other magnitude stands for two codes, so 001s covers both 2 and -2.
constexpr VlcCode kMotionCode[] = {
    {"1", 0},
    {"01s", 1},
    {"001s", 2},
    {"0001s", 3},
    {"0000 11s", 4},
    {"0000 101s", 5},
    {"0000 100s", 6},
    {"0000 011s", 7},
    {"0000 0101 1s", 8},
    {"0000 0101 0s", 9},
    {"0000 0100 1s", 10},
    {"0000 0100 01s", 11},
    {"0000 0100 00s", 12},
    {"0000 0011 11s", 13},
    {"0000 0011 10s", 14},
    {"0000 0011 01s", 15},
    {"0000 0011 00s", 16},
};

// The value is the number of bits in the DC difference that follows, and 0 means that no bits
// follow and the predictor is unchanged.
constexpr VlcCode kDcSizeLuma[] = {
    {"100", 0},      {"00", 1},        {"01", 2},           {"101", 3},
    {"110", 4},      {"1110", 5},      {"1111 0", 6},       {"1111 10", 7},
    {"1111 110", 8}, {"1111 1110", 9}, {"1111 1111 0", 10}, {"1111 1111 1", 11},
};

// Chroma gives a two-bit code to size 0, where luma spends three bits on it.
constexpr VlcCode kDcSizeChroma[] = {
    {"00", 0},
    {"01", 1},
    {"10", 2},
    {"110", 3},
    {"1110", 4},
    {"1111 0", 5},
    {"1111 10", 6},
    {"1111 110", 7},
    {"1111 1110", 8},
    {"1111 1111 0", 9},
    {"1111 1111 10", 10},
    {"1111 1111 11", 11},
};

}  // namespace

// The table width must be at least the longest code, here 11 bits, or `build` throws on first use.
// A wider table would only cost memory.
const VlcTable& vlc_mb_address_increment() {
    static const VlcTable table = build(11, kAddressIncrement);
    return table;
}

const VlcTable& vlc_mb_type_i() {
    static const VlcTable table = build(2, kTypeI);
    return table;
}

// Of the 64 slots, the code 1 alone fills the upper 32, while slot 0 belongs to no code.
const VlcTable& vlc_mb_type_p() {
    static const VlcTable table = build(6, kTypeP);
    return table;
}

const VlcTable& vlc_mb_type_b() {
    static const VlcTable table = build(6, kTypeB);
    return table;
}

const VlcTable& vlc_coded_block_pattern() {
    static const VlcTable table = build(9, kCodedBlockPattern);
    return table;
}

// The longest patterns have 10 digits and a sign, which `fill` counts as part of the code, hence
// 11 bits.
const VlcTable& vlc_motion_code() {
    static const VlcTable table = build(11, kMotionCode);
    return table;
}

const VlcTable& vlc_dc_size_luma() {
    static const VlcTable table = build(9, kDcSizeLuma);
    return table;
}

// One bit wider than the luma table, because sizes 10 and 11 take 10 bits here.
const VlcTable& vlc_dc_size_chroma() {
    static const VlcTable table = build(10, kDcSizeChroma);
    return table;
}

}  // namespace trov::video
