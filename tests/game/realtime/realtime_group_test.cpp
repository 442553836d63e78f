// Text groups found in a program image by the calls that register them.

#include <gtest/gtest.h>

#include <cstring>

#include "disc/files/core_image.h"
#include "game/realtime/realtime_group.h"

namespace trov::game {
namespace {

constexpr std::uint32_t kBase = 0x100000;

// Encodes the MIPS instruction that loads the upper half of an address. Since addiu sign-extends
// its 16 bits, the pair gives the right address just while the low half is below 0x8000, as it is
// for the addresses used here.
std::uint32_t lui(std::uint32_t reg, std::uint32_t address) {
    return 0x3C000000 | reg << 16 | (address >> 16);
}
std::uint32_t addiu(std::uint32_t rt, std::uint32_t rs, std::uint32_t address) {
    return 9u << 26 | rs << 21 | rt << 16 | (address & 0xFFFF);
}

/// A small program: code at the base, then the texts and their tables.
class Program {
public:
    // Bytes that no test writes stay zero, which is a MIPS nop. word() and text() do not check
    // bounds, so addresses must lie from kBase up to kBase + 0x2000.
    Program() { image.base = kBase, image.entry = kBase, image.bytes.resize(0x2000); }

    void word(std::uint32_t address, std::uint32_t value) {
        std::memcpy(&image.bytes[address - kBase], &value, 4);
    }
    void text(std::uint32_t address, const char* value) {
        std::memcpy(&image.bytes[address - kBase], value, std::strlen(value) + 1);
    }
    /// A call that registers `count` pairs, its tables at `keys` and `values`.
    void call(std::uint32_t at, std::uint32_t name, std::uint32_t keys, std::uint32_t values,
              std::int32_t count) {
        // Name, keys, values and count go into registers 5 to 8. The seven words take 28 bytes, so
        // call sites must be at least that far apart. No jump is written; the register loads alone
        // have to identify the call.
        word(at, lui(5, name));
        word(at + 4, addiu(5, 5, name));
        word(at + 8, lui(6, keys));
        word(at + 12, addiu(6, 6, keys));
        word(at + 16, lui(7, values));
        word(at + 20, addiu(7, 7, values));
        word(at + 24, addiu(8, 0, static_cast<std::uint32_t>(count)));
    }

    CoreImage image;
};

TEST(RealtimeGroup, FindsTheNamedGroupAndSkipsBadCallSites) {
    Program p;
    p.text(0x101000, "SHORTMENU");
    // Starts with the wanted name, so a comparison that stops at the wanted length would take the
    // wrong group.
    p.text(0x101010, "SHORTMENUX");
    p.text(0x101020, "LAPS_SINGLE");
    p.text(0x101030, "Lap");
    p.text(0x101040, "LAPS_PLURAL");
    p.text(0x101050, "Laps");
    // Entry i of the key table pairs with entry i of the value table: 0x101020 with 0x101030, then
    // 0x101040 with 0x101050.
    p.word(0x101100, 0x101020);
    p.word(0x101104, 0x101040);
    p.word(0x101200, 0x101030);
    p.word(0x101204, 0x101050);
    p.call(kBase + 0x40, 0x101000, 0x101100, 0x101200, 0);    // no count
    p.call(kBase + 0x80, 0x101010, 0x101100, 0x101200, 2);    // another name
    p.call(kBase + 0xC0, 0x101000, 0x101100, 0x101200, 300);  // too many
    // The good site comes after the three bad ones, so a search that gave up at the first site
    // with the right name would find nothing.
    p.call(kBase + 0x100, 0x101000, 0x101100, 0x101200, 2);
    const RealtimeGroup group = find_realtime_group(p.image, "SHORTMENU");
    ASSERT_EQ(group.size(), 2u);
    EXPECT_EQ(group[0], (std::pair<std::string, std::string>{"LAPS_SINGLE", "Lap"}));
    EXPECT_EQ(group[1].second, "Laps");
    EXPECT_EQ(find_realtime_default(p.image, "SHORTMENU", "LAPS_PLURAL"), "Laps");
    // Keys must match whole: "LAPS" begins both keys but equals neither.
    EXPECT_EQ(find_realtime_default(p.image, "SHORTMENU", "LAPS"), "");
    EXPECT_TRUE(find_realtime_group(p.image, "SHORT").empty());
}

TEST(RealtimeGroup, TablesAddressedFromTheGlobalPointer) {
    Program p;
    p.text(0x101000, "PARTS");
    p.text(0x101020, "TURBO");
    p.text(0x101030, "Turbo kit");
    p.word(0x101100, 0x101020);
    p.word(0x101200, 0x101030);
    // Start-up: gp = 0x101100.
    p.word(kBase, lui(4, 0x101100));
    p.word(kBase + 4, 0x24840000 | 0x1100);
    // Moves register 4, now 0x100000 + 0x1100, into register 28, the global pointer.
    p.word(kBase + 8, 0x0080E02D);
    p.word(kBase + 0x40, lui(5, 0x101000));
    p.word(kBase + 0x44, addiu(5, 5, 0x101000));
    // Offsets 0 and 0x100 from the global pointer give 0x101100 and 0x101200, the two tables
    // filled above.
    p.word(kBase + 0x48, addiu(6, 28, 0));
    p.word(kBase + 0x4C, addiu(7, 28, 0x100));
    p.word(kBase + 0x50, addiu(8, 0, 1));
    const RealtimeGroup group = find_realtime_group(p.image, "PARTS");
    ASSERT_EQ(group.size(), 1u);
    EXPECT_EQ(group[0].second, "Turbo kit");

    // The call site is unchanged, but its table addresses can no longer be worked out, so the
    // group is not found.
    p.word(kBase + 8, 0);  // no global pointer
    EXPECT_TRUE(find_realtime_group(p.image, "PARTS").empty());
}

}  // namespace
}  // namespace trov::game
