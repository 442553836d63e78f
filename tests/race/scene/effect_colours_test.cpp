/*
 * Checks the arithmetic behind four effects, with no drawing: the colour of sparks as they fade,
 * the light on leaves, the kind of tyre smoke for a surface, and the shape of halos around lamp
 * bars. Most expected values can be worked out by hand from the arguments.
 */
#include <gmock/gmock.h>

#include "core/color/rgba.h"
#include "race/scene/light/car_lamp_glows.h"
#include "race/scene/particles/leaf_draw.h"
#include "race/scene/particles/spark_draw.h"
#include "race/scene/particles/tyre_smoke.h"

namespace trov::race {
namespace {

using testing::FloatEq;
using testing::Pointwise;

TEST(SparkColour, CoolsFromYellowToDarkRed) {
    // Above the first key the colour holds. These are the same four bytes as in the next line,
    // with red lowest.
    EXPECT_EQ(spark_colour(0.9f), 0x7F194C7Fu);
    EXPECT_EQ(spark_colour(0.8f), pack_rgba(127, 76, 25, 127)) << "the first key itself";
    EXPECT_EQ(spark_colour(0.399998f), pack_rgba(127, 63, 0, 127));
    // Halfway between the last two keys: red (0.799998 + 0.199999) / 2 of 127.5.
    EXPECT_EQ(spark_colour(0.074999f), pack_rgba(63, 0, 0, 127));
    // At 0 and below the opacity is gone too, not just the colour.
    EXPECT_EQ(spark_colour(0), 0u);
    EXPECT_EQ(spark_colour(-1), 0u);
}

TEST(LeafColour, TheSideFacingTheEyeTakesTheLight) {
    // The direction has a length of 2, yet the cosine is 1, so its length does not count. Red
    // comes to 0.25 + 0.75 = 1 and the other two to more, and all stop at 128.
    const LeafLight light{{0, -2, 0}, {0.25f, 0.5f, 1}, {1, 1, 1}};
    const Vec3 up{0, 1, 0};
    // cos = 1; diffuse = (1 x 0.5 + 0.25) x 1 = 0.75.
    EXPECT_EQ(leaf_color(up, true, 1, light, 0.25f, 0.5f), pack_rgba(128, 128, 128, 128))
        << "saturates at full scale";
    const LeafLight dim{{0, -1, 0}, {0.125f, 0.125f, 0.125f}, {0.25f, 0.25f, 0.25f}};
    // Ambient 0.125 plus 0.75 x 0.25 makes 0.3125, and 0.3125 x 128 = 40. The ambient part alone
    // is 16.
    EXPECT_EQ(leaf_color(up, true, 1, dim, 0.25f, 0.5f), pack_rgba(40, 40, 40, 128));
    EXPECT_EQ(leaf_color(up, false, 1, dim, 0.25f, 0.5f), pack_rgba(16, 16, 16, 128))
        << "the far side gets the ambient light alone";
    EXPECT_EQ(leaf_color({1, 0, 0}, true, 1, dim, 0.25f, 0.5f), pack_rgba(16, 16, 16, 128))
        << "a leaf edge-on to the light";
    EXPECT_EQ(leaf_color(up, true, 1, {{}, {0.125f, 0.125f, 0.125f}, {1, 1, 1}}, 0.25f, 0.5f),
              pack_rgba(16, 16, 16, 128))
        << "no direction, no diffuse light";
}

TEST(TyreSmoke, GroundCodesChooseTheKind) {
    // Codes 2 to 6 give the kind one below them. Of the others, -1, 0, 1, 7 and 11 fall back to
    // kind 0, while 12 and 300 give kind 5.
    const std::vector<std::pair<int, std::uint32_t>> cases = {{-1, 0}, {0, 0},  {1, 0},  {2, 1},
                                                              {3, 2},  {4, 3},  {5, 4},  {6, 5},
                                                              {7, 0},  {11, 0}, {12, 5}, {300, 5}};
    for (const auto& [surface, kind] : cases) {
        EXPECT_EQ(smoke_kind(surface), kind) << surface;
    }
}

TEST(TyreSmoke, WithoutALoadNothingIsEmitted) {
    TyreSmoke smoke;
    // The smoke is made visible first, so that only the missing load can keep it from being
    // emitted.
    smoke.kinds[0].opacity = 1;
    smoke.emit({}, 0, 1, 1, false);
    EXPECT_EQ(smoke.live(), 0u);
    std::vector<render::DrawItem> items;
    smoke.add_items(items, {}, {1, 0, 0}, {0, 1, 0}, {}, false);
    EXPECT_TRUE(items.empty());
}

TEST(CarLampGlows, BarHalosLieAlongTheBarOnTheScreen) {
    EXPECT_THAT(CarLampGlows::bar_halo(0, 0, 0.2f, 0.05f, 2),
                Pointwise(FloatEq(), std::array<float, 4>{0.4f, 0, 0, 0.1f}));
    // Seen side on: t = 0.15 + 0.05 / 1, u = (0.2, 0), h = 0.05 x 2 / 0.2.
    EXPECT_THAT(CarLampGlows::bar_halo(1, 0, 0.2f, 0.05f, 2),
                Pointwise(FloatEq(), std::array<float, 4>{0.4f, 0, 0, 0.1f}));
    // Foreshortened: t = 0.15 + 0.05 / 0.5, u = (0, 0.125), h = 0.1 / 0.125.
    EXPECT_THAT(CarLampGlows::bar_halo(0, 0.5f, 0.2f, 0.05f, 2),
                Pointwise(FloatEq(), std::array<float, 4>{0, 0.25f, -0.1f, 0}));
}

}  // namespace
}  // namespace trov::race
