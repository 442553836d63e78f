#include "game/paints/custom_paint.h"

#include <gmock/gmock.h>

#include "core/utf8.h"

namespace trov::race {
namespace {

TEST(CustomPaint, LongNamesAreCutAtAWholeCharacter) {
    std::string name = "a";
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

}  // namespace
}  // namespace trov::race
