/*
 * Runs a livery text with overlong names through parse_custom_paint, then parses the sample disc's
 * colour table with CarColors and follows one paint from its car to its id, its colour word and
 * its name in a separate string table.
 */
#include "game/paints/custom_paint.h"

#include <gmock/gmock.h>

#include "disc/db/containers.h"
#include "game/paints/car_colors.h"
#include "sample/cars/car_models.h"
#include "sample/disc/content.h"

namespace trov::race {
namespace {

TEST(CustomPaint, LongNamesAreCutAtAWholeCharacter) {
    std::string name = "a";
    // One byte and forty two-byte characters make 81 bytes, so characters end at odd lengths. The
    // 63 bytes kept are the "a" and 31 whole characters; a cut at 64 would split the next one.
    for (int i = 0; i < 40; ++i) {
        name += "\xC3\xA9";  // é
    }
    std::string error;
    const auto paint = parse_custom_paint("[livery]\nname = " + name + "\nauthor = " + name +
                                              "\nmodel = arden_coupe\ncolor = #102030\n",
                                          &error);
    ASSERT_TRUE(paint) << error;
    EXPECT_EQ(paint->name, name.substr(0, 63));
    EXPECT_EQ(paint->author, name.substr(0, 63));
    EXPECT_EQ(paint->color, *parse_rgb("#102030"));
}

TEST(CarColors, TheSampleTableNamesEveryCarsPaints) {
    sample::DiscContent disc;
    sample::add_car_colours(disc);
    const Bytes table = disc.files().at(kCarColorsPath).bytes;
    ASSERT_EQ(std::string(table.begin(), table.begin() + 4), "ZV2K");
    CarColors colors;
    ASSERT_TRUE(colors.parse(table));
    const std::vector<sample::CarPaint> paints = sample::sample_paints(1);
    const std::vector<std::uint32_t>* ids = colors.ids("arden_wren");
    ASSERT_TRUE(ids);
    ASSERT_EQ(ids->size(), paints.size());
    const std::uint32_t rgb = paints[0].rgb;
    // The sample holds red in the high byte and the table in the low one, so the outer bytes swap:
    // 0x102030 becomes 0x302010.
    EXPECT_EQ(colors.rgb(ids->at(0)), (rgb >> 16) | (rgb & 0xFF00) | (rgb & 0xFF) << 16);

    // A colour record holds its id and the number of its name in the string table.
    const auto names = db::StringTable::parse(disc.files().at("database/carcolor.sdb").bytes);
    const std::size_t records = read_u32(table, 16) + 4;
    bool named = false;
    // Records are 16 bytes and run to the end of the table; the bound skips a tail too short to be
    // one.
    for (std::size_t at = records; at + 16 <= table.size(); at += 16) {
        if (read_u32(table, at) == ids->at(0)) {
            named = names.at(read_u32(table, at + 4)) == paints[0].name;
        }
    }
    EXPECT_TRUE(named) << paints[0].name;
}

}  // namespace
}  // namespace trov::race
