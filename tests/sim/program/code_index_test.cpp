/*
 * Checks how CodeIndex turns MIPS code into hashes that survive a change of placement. Small
 * images are built by hand, with code from byte 0 and data from 0x100, and pairs of hashes show
 * what counts towards them. The later tests cover where the code ends, the global pointer and the
 * lookup of windows by their hash.
 */
#include "sim/program/search/code_index.h"

#include <gtest/gtest.h>

#include "core/bytes/byte_writer.h"
#include "sim/program/search/mips.h"

namespace trov::sim::exact {
namespace {

using mips::kReturn;
using Words = std::vector<std::uint32_t>;

constexpr std::uint32_t kBase = 0x00100000;
// This is lui v0, 0x10, which puts kBase into v0, so a following kLoadViaV0 + 0x104 reads the word
// at kBase + 0x104.
constexpr std::uint32_t kLuiV0 = 0x3C020010;
constexpr std::uint32_t kLuiS0 = 0x3C100010;
constexpr std::uint32_t kLoadViaV0 = 0x8C430000;
constexpr std::uint32_t kLoadViaS0 = 0x8E030000;
constexpr std::uint32_t kCall = 0x0C040000;

Bytes image_of(const Words& code, const Words& data = {}) {
    ByteWriter image;
    for (const std::uint32_t word : code) {
        image.u32(word);
    }
    image.pad_to(0x100);
    for (const std::uint32_t word : data) {
        image.u32(word);
    }
    return image.take();
}

/// The data lies at 0x100: two equal constants, another one, and two pointers.
std::uint64_t hash_of(Words code) {
    code.push_back(kReturn);
    const Bytes image = image_of(code, {7, 7, 8, 0x00100100, 0x00123456});
    return CodeIndex(image, kBase, 0, {}).hash(0, code.size());
}

TEST(CodeIndex, PlacementDoesNotChangeAHashButConstantsDo) {
    EXPECT_EQ(hash_of({kCall + 1, 0}), hash_of({kCall + 2, 0}));
    // Both loads read a 7, so the constant counts and its address does not; the word at 0x108 is
    // an 8.
    EXPECT_EQ(hash_of({kLuiV0, kLoadViaV0 + 0x100}), hash_of({kLuiV0, kLoadViaV0 + 0x104}));
    EXPECT_NE(hash_of({kLuiV0, kLoadViaV0 + 0x100}), hash_of({kLuiV0, kLoadViaV0 + 0x108}));
    EXPECT_EQ(hash_of({kLuiV0, kLoadViaV0 + 0x10C}), hash_of({kLuiV0, kLoadViaV0 + 0x110}));
    EXPECT_NE(hash_of({0x3C023F80}), hash_of({0x3C024000}));
}

TEST(CodeIndex, ACallForgetsScratchRegistersAfterItsDelaySlot) {
    // While the register is known, the loads from 0x100 and 0x104 both stand for a 7 and hash
    // alike. Once it is forgotten their displacements count, and the hashes differ.
    const auto still_known = [](Words code) {
        code.back() += 0x100;
        const std::uint64_t first = hash_of(code);
        code.back() += 4;
        return first == hash_of(code);
    };
    EXPECT_TRUE(still_known({kLuiV0, kCall, kLoadViaV0}));
    EXPECT_FALSE(still_known({kLuiV0, kCall, 0, kLoadViaV0}));
    EXPECT_FALSE(still_known({kCall, kLuiV0, kLoadViaV0}));
    EXPECT_TRUE(still_known({kLuiS0, kCall, 0, kLoadViaS0}));
    EXPECT_FALSE(still_known({kLuiS0, kReturn, 0, kLoadViaS0}));
}

TEST(CodeIndex, CodeEndsWhereReturnsStop) {
    const auto code_size = [](std::size_t gap) {
        Bytes image(0x5000);
        store_le<std::uint32_t>(image, 12, kReturn);
        store_le<std::uint32_t>(image, 12 + gap, kReturn);
        return CodeIndex(image, kBase, kBase, {}).code_end() - kBase;
    };
    // The second return is at 0x400C and its delay slot ends at 0x4014, which rounds up to 0x4020.
    EXPECT_EQ(code_size(0x4000), 0x4020u);
    EXPECT_EQ(code_size(0x4004), 0x20u);
}

TEST(CodeIndex, FindsTheGlobalPointerAndEveryWindow) {
    const Bytes image = image_of({0x3C1C0021, 0x279C8000, 5, 6, 5, 6, kReturn});
    const CodeIndex index(image, kBase, kBase, {});
    // The low half is signed: 0x00210000 - 0x8000.
    EXPECT_EQ(index.gp(), 0x00208000u);
    EXPECT_EQ(CodeIndex(image, kBase, kBase + 8, {}).gp(), 0u);
    // A word w enters as w + 1 after a multiplication, so 5 and 6 give (5 + 1) * prime + (6 + 1).
    EXPECT_EQ(index.hash(2, 2), 6 * 0x100000001B3u + 7);
    EXPECT_EQ(index.find(index.hash(2, 2), 2), (Words{kBase + 8, kBase + 16}));
    EXPECT_EQ(index.hash(7, 2), 0u);
    EXPECT_EQ(index.word(kBase - 4), 0u);
}

}  // namespace
}  // namespace trov::sim::exact
