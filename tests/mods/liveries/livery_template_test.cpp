/*
 * Checks the pictures and the ini text that a player starts a livery from. The first tests draw
 * guide triangles straight into pixel buffers and parse the generated ini with the game's own
 * paint parser. The later ones build whole templates, from a car file's bytes or from a paint key
 * looked up on the sample disc and in the car database, and compare canvases made at different
 * scales.
 */
#include "mods/liveries/livery_template.h"

#include <gmock/gmock.h>

#include <limits>

#include "data/database/car_database.h"
#include "disc/vfs.h"
#include "game/paints/custom_paint.h"
#include "mods/liveries/guide_drawing.h"
#include "tests/data/sample_car_database.h"
#include "tests/support/disc/sample_vfs.h"

namespace trov::race {
namespace {

using testing::HasSubstr;
using testing::SizeIs;

// The top byte of a pixel is its opacity: 0x60000000 gives 96.
std::uint32_t alpha(std::uint32_t pixel) {
    return pixel >> 24;
}

TEST(LiveryGuides, FillsCompositeAndDegenerateOrWildTrianglesCostNothing) {
    std::vector<std::uint32_t> pixels(16 * 16, 0);
    const float x[3] = {0, 16, 0};
    const float y[3] = {0, 0, 16};
    fill_triangle(pixels, 16, 16, x, y, kGuideSide[2]);
    EXPECT_EQ(alpha(pixels[1 * 16 + 1]), 96u);
    EXPECT_EQ(pixels[1 * 16 + 1] & 0xFFFFFF, 64u | 192u << 8 | 64u << 16);
    // The second fill lies over the first instead of replacing it: 96 + 96 * (255 - 96) / 255 is
    // 155.86, cut to 155.
    fill_triangle(pixels, 16, 16, x, y, kGuideSide[2]);
    EXPECT_EQ(alpha(pixels[1 * 16 + 1]), 155u);
    // The slanted edge runs where x + y is 16, so the pixel at 15, 15 is well outside the
    // triangle.
    EXPECT_EQ(pixels[15 * 16 + 15], 0u);

    std::vector<std::uint32_t> flat(16 * 16, 0);
    // All three corners lie on one diagonal, so the triangle has no area and all 256 pixels must
    // stay empty.
    const float line_x[3] = {0, 8, 16};
    const float line_y[3] = {0, 8, 16};
    fill_triangle(flat, 16, 16, line_x, line_y, kGuideSide[0]);
    EXPECT_EQ(std::ranges::count(flat, 0u), 256);

    LiveryTemplate::Picture guide{"g.png", 32, 32, std::vector<std::uint32_t>(32 * 32, 0), true};
    // Only the canvas is walked, however far the corners lie: this returns at once.
    const float far = 1e7f;
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // The first triangle covers the whole canvas, and the second, with a corner that is not a
    // number, must not disturb it. Asking for at least 96 leaves room for anything drawn over the
    // fill.
    draw_guide(guide,
               {{{-far, far, 0}, {-far, -far, far}, 0, 1, 0}, {{nan, 4, 8}, {0, 4, 8}, 1, 0, 0}});
    EXPECT_EQ(std::ranges::count_if(guide.pixels, [](std::uint32_t p) { return alpha(p) >= 96; }),
              32 * 32);
}

TEST(LiveryGuides, TheSampleIniReadsBackAsTheFinish) {
    const std::string ini = template_ini("arden_coupe", 3);
    EXPECT_THAT(ini, HasSubstr("\npaint = 3            ; the paint the pictures go over"));
    std::string error;
    // The spaces and the remark after the value must not spoil the number. No colour is set, since
    // the template only names the paint that its pictures go over.
    const std::optional<CustomPaint> paint = parse_custom_paint(ini, &error);
    ASSERT_TRUE(paint) << error;
    EXPECT_EQ(paint->finish, 3);
    EXPECT_FALSE(paint->has_color);
}

class LiveryTemplates : public testing::Test {
protected:
    data::CarDatabase db = test::sample_car_database();
};

TEST_F(LiveryTemplates, ACarFileGivesEnlargedCanvasesWithGuidesBodyFirst) {
    const Bytes car = test::sample_vfs().read("cars/day/arden_coupe").value();
    std::string error;
    const std::optional<LiveryTemplate> made =
        make_livery_template(car, "arden_coupe", 0, 4, &error);
    ASSERT_TRUE(made) << error;
    ASSERT_FALSE(made->canvases.empty());
    ASSERT_THAT(made->guides, SizeIs(made->canvases.size()));
    EXPECT_TRUE(made->canvases.front().body);
    EXPECT_THAT(made->canvases.front().name, testing::StartsWith("body-set"));
    // A scale below 1 counts as 1, so this is the unenlarged template that the others are measured
    // against.
    const std::optional<LiveryTemplate> plain = make_livery_template(car, "arden_coupe", 0, -3);
    ASSERT_TRUE(plain);
    EXPECT_EQ(made->canvases.front().width, plain->canvases.front().width * 4);
    const auto& big = made->canvases.front();
    const auto& small = plain->canvases.front();
    // Each source pixel becomes a block of 4 by 4: column 5 and row 9 divide down to column 1 and
    // row 2.
    EXPECT_EQ(big.pixels[9 * big.width + 5], small.pixels[2 * small.width + 1]);
    EXPECT_EQ(alpha(big.pixels[0]), 255u);
    // Scale 20 is held to 8, the upper end of the range.
    EXPECT_EQ(make_livery_template(car, "x", 0, 20)->canvases.front().width, small.width * 8);

    EXPECT_FALSE(make_livery_template(Bytes(64, 1), "x", 0, 1, &error));
    EXPECT_EQ(error, "not a car file");
}

TEST_F(LiveryTemplates, PaintKeysNameDiscModelsOrModCars) {
    std::string error;
    // The mod: prefix sends the key to the database's mod cars; a key without it is read as a
    // model file under cars/day, as the next message shows.
    EXPECT_FALSE(make_livery_template(test::sample_vfs(), db, "mod:nobody", 0, 1, &error));
    EXPECT_EQ(error, "no mod car nobody");
    EXPECT_FALSE(make_livery_template(test::sample_vfs(), db, "no_model", 0, 1, &error));
    EXPECT_EQ(error, "cars/day/no_model cannot be read");
    const std::optional<LiveryTemplate> made =
        make_livery_template(test::sample_vfs(), db, "arden_coupe", 1, 1, &error);
    ASSERT_TRUE(made) << error;
    EXPECT_THAT(made->ini, HasSubstr("model = arden_coupe\npaint = 1 "));
    EXPECT_FALSE(livery_textures(test::sample_vfs(), &db, "arden_coupe", 0).empty());
    // Unlike the template, the texture list reports an unknown car just by being empty.
    EXPECT_TRUE(livery_textures(test::sample_vfs(), &db, "mod:nobody", 0).empty());
}

}  // namespace
}  // namespace trov::race
