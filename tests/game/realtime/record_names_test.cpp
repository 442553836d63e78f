// The built-in record holders found in a program image by the shape of their table.

#include "game/realtime/record_names.h"

#include <gtest/gtest.h>

#include <cstring>

#include "core/text/strings.h"
#include "disc/files/core_image.h"

namespace trov::game {
namespace {

constexpr std::uint32_t kBase = 0x200000;
// Beyond the table, whose 30 pointers at kBase + 0x100 end at kBase + 0x178.
constexpr std::uint32_t kTexts = kBase + 0x400;

class Program {
public:
    Program() { image.base = kBase, image.entry = kBase, image.bytes.resize(0x1000); }

    void word(std::uint32_t address, std::uint32_t value) {
        std::memcpy(&image.bytes[address - kBase], &value, 4);
    }
    /// A table of 30 pointers at `table` to the names, stored at `kTexts` on.
    void names(std::uint32_t table, const std::vector<std::string>& names) {
        for (std::size_t i = 0; i < names.size(); ++i) {
            // A slot is 16 bytes, so a name of up to 15 characters fits with its closing zero.
            const std::uint32_t text = kTexts + 16 * static_cast<std::uint32_t>(i);
            std::memcpy(&image.bytes[text - kBase], names[i].c_str(), names[i].size() + 1);
            word(table + 4 * static_cast<std::uint32_t>(i), text);
        }
    }

    CoreImage image;
};

std::vector<std::string> holders() {
    std::vector<std::string> names;
    for (int i = 0; i < 30; ++i) {
        // Thirty names from 26 letters: the last four repeat the first four, so duplicates must
        // not reject a table.
        names.push_back(strprintf("K.Marl%c", 'a' + i % 26));
    }
    names[3] = "A.Bc";  // a shortest name is five characters
    names[3] += 'd';
    return names;
}

TEST(RecordNames, FindsTheThirtyNamesInTableOrder) {
    Program p;
    p.names(kBase + 0x100, holders());
    const std::vector<std::string> found = find_record_names(p.image);
    ASSERT_EQ(found.size(), 30u);
    EXPECT_EQ(found.front(), "K.Marla");
    EXPECT_EQ(found[3], "A.Bcd");
}

TEST(RecordNames, OneBadNameRejectsTheTable) {
    for (const char* bad :
         {"k.Marlow", "K-Marlow", "K.marlow", "K.Mar1ow", "K.Abcdefghijklmn", "K.Ab"}) {
        Program p;
        std::vector<std::string> names = holders();
        // Each name breaks one rule: capital initial, dot after it, capital after the dot, letters
        // to the end, not as long as 16 characters, not as short as 4. The fault sits in the
        // middle, so the 17 good names before it must not be returned either.
        names[17] = bad;
        p.names(kBase + 0x100, names);
        EXPECT_TRUE(find_record_names(p.image).empty()) << bad;
    }
}

TEST(RecordNames, ATinyImageHasNone) {
    CoreImage image;
    image.base = kBase;
    // One byte less than 30 pointers of 4 bytes. Subtracting 120 from such a size in unsigned
    // arithmetic would wrap to a huge search range.
    image.bytes.resize(119);
    EXPECT_TRUE(find_record_names(image).empty());
    image.bytes.clear();
    EXPECT_TRUE(find_record_names(image).empty());
}

}  // namespace
}  // namespace trov::game
