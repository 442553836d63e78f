// The disc menus' pages that show 3D cars, drawn by the real program: each car stands where its
// page leaves it room, clear of the page's other pictures and of the other car.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>

#include "tests/e2e/support/game.h"
#include "tests/support/project_paths.h"

namespace trov::test {
namespace {

/// The 4:3 page of 640 by 448 units in the middle of the 640 by 360 canvas.
constexpr float kPageLeft = 80;
constexpr float kPageScale = 360.0f / 448;

/// A point of the page, y counted upward from its foot as the menus count it, on the canvas.
struct PagePoint {
    float x;
    float y;
};

Color at(const Shot& shot, PagePoint p) {
    return shot.at(kPageLeft + p.x * kPageScale, (448 - p.y) * kPageScale);
}

/// The sample cars' first paint, lit or in shade.
bool paint_red(Color c) {
    return c.r > 90 && c.r > 2 * c.g && c.r > 2 * c.b;
}

/// The yellow roadster's paint, lit or in shade.
bool paint_yellow(Color c) {
    return c.r > 120 && c.g > 80 && c.r > 2 * c.b && c.g > 2 * c.b;
}

/// Pixels of a box of the page that are of a paint, stepping one unit.
int painted(const Shot& shot, bool (*paint)(Color), float left, float bottom, float right,
            float top) {
    int found = 0;
    for (float y = bottom; y < top; y += 1) {
        for (float x = left; x < right; x += 1) {
            found += paint(at(shot, {x, y})) ? 1 : 0;
        }
    }
    return found;
}

TEST(CarPages, TheTwoPlayerPageShowsEachCarInItsHalf) {
    const Game game;
    // The arcade's fourth item, and both players' first class: each side comes to the one car of
    // that class, the yellow roadster. The page takes the first player's second press.
    const Shot shot = game.shot(
        {sample_disc_path(), "--screen", "zv3menu", "--msaa", "1"},
        {{"TROV_ZV3MENU_OPEN", "arcade:ar/top"},
         {"TROV_ZV3MENU_SCRIPT",
          "wait:30,down,wait:5,down,wait:5,down,wait:10,ok,wait:60,ok,wait:30,p2:ok,wait:30,ok,"
          "wait:80"},
         {"TROV_SHOT_FRAME", "400"}});
    // Below each side's picture of its car, which ends 333 units up, stands its 3D car.
    EXPECT_GT(painted(shot, paint_yellow, 40, 240, 280, 320), 500) << "the first player's car";
    EXPECT_GT(painted(shot, paint_yellow, 360, 240, 600, 320), 500) << "the second player's car";
    // The cars keep apart in the middle, and under the pictures a band of neither car shows.
    EXPECT_EQ(painted(shot, paint_yellow, 310, 150, 330, 330), 0) << "the cars meet";
    EXPECT_EQ(painted(shot, paint_yellow, 40, 318, 600, 328), 0) << "a car reaches its picture";
}

/// The smallest box of the page that holds every red pixel of an area.
struct Extent {
    float left = 1e9f;
    float right = -1e9f;
    float bottom = 1e9f;
    float top = -1e9f;
};

Extent red_extent(const Shot& shot, float left, float bottom, float right, float top) {
    Extent extent;
    for (float y = bottom; y < top; y += 1) {
        for (float x = left; x < right; x += 1) {
            if (paint_red(at(shot, {x, y}))) {
                extent = {std::min(extent.left, x), std::max(extent.right, x),
                          std::min(extent.bottom, y), std::max(extent.top, y)};
            }
        }
    }
    return extent;
}

TEST(CarPages, TheBuyPageShowsItsCarLargeInTheRoomRightOfItsTexts) {
    const Game game;
    game.data.write("saves/zvmode.sav", "TROV-ZVMODE 1\ncredits 20000\nend\n");
    // The first dealer's first car, a red coupe.
    const Shot shot = game.shot({sample_disc_path(), "--screen", "zv3menu", "--msaa", "1"},
                                {{"TROV_ZV3MENU_OPEN", "zv_mode:cd/cd_eng_arden"},
                                 {"TROV_ZV3MENU_SCRIPT", "wait:30,ok,wait:60"},
                                 {"TROV_SHOT_FRAME", "400"}});
    // Right of the paints' column, which ends at x = 290, and under the car's name, which starts
    // 306 up, the page leaves the car a room of about 300 by 240 units.
    const Extent car = red_extent(shot, 296, 40, 640, 306);
    EXPECT_GE(car.right - car.left, 200) << "the car is small";
    EXPECT_NEAR((car.left + car.right) / 2, 448, 48) << "the car is off the room's middle";
    EXPECT_GT(car.left, 296);
    EXPECT_LT(car.right, 600);
    EXPECT_LT(car.top, 300);
    EXPECT_GT(car.bottom, 60);
}

/// The two cars under a dialog's shade: the red coupe's paint, or the yellow roadster's.
bool shaded_red(Color c) {
    return c.r > c.b + 20 && 2 * c.r > 3 * c.g;
}

bool shaded_yellow(Color c) {
    return c.g > 40 && c.g > 2 * c.b && c.r > c.b + 30;
}

/// The dialog card's own dark blue, unlike anything of the shaded page beside it.
bool card_fill(Color c) {
    return std::abs(c.r - 11) <= 4 && std::abs(c.g - 19) <= 4 && std::abs(c.b - 34) <= 4;
}

bool light_text(Color c) {
    return c.r > 180 && c.g > 180 && c.b > 180;
}

/// Where the card and the title's letters reach across the title's rows, in canvas units.
struct TitleRows {
    float card_left = 1e9f;
    float card_right = -1e9f;
    float text_left = 1e9f;
    float text_right = -1e9f;
};

TitleRows title_rows(const Shot& shot, float top, float bottom) {
    TitleRows rows;
    for (float y = top; y < bottom; y += 0.5f) {
        for (float x = 0; x < 640; x += 0.5f) {
            const Color c = shot.at(x, y);
            if (card_fill(c)) {
                rows.card_left = std::min(rows.card_left, x);
                rows.card_right = std::max(rows.card_right, x);
            }
            if (light_text(c)) {
                rows.text_left = std::min(rows.text_left, x);
                rows.text_right = std::max(rows.text_right, x);
            }
        }
    }
    return rows;
}

TEST(CarPages, ADialogOverTheBuyPageKeepsItsTitleOnItsCardAndThePagesCarUnderIt) {
    const Game game;
    // The player rides the yellow roadster, and cannot afford the first dealer's red coupe.
    game.data.write("saves/zvmode.sav",
                    "TROV-ZVMODE 1\ncredits 20000\nride 0\n"
                    "car 1 arden_lark_00 0 - -\nend\n");
    const Shot shot = game.shot({sample_disc_path(), "--screen", "zv3menu", "--msaa", "1"},
                                {{"TROV_ZV3MENU_OPEN", "zv_mode:cd/cd_eng_arden"},
                                 {"TROV_ZV3MENU_SCRIPT", "wait:30,ok,wait:60,ok,wait:60"},
                                 {"TROV_SHOT_FRAME", "400"}});
    const Color ok = shot.at(320, 199);
    ASSERT_TRUE(ok.r > 200 && ok.g > 140 && ok.b < 90) << "the dialog's amber OK";
    // "You do not have enough credits." stands on the card, clear of its edges on both sides.
    const TitleRows title = title_rows(shot, 148, 164);
    EXPECT_GT(title.text_right - title.text_left, 150) << "no title";
    EXPECT_GT(title.text_left, title.card_left + 4);
    EXPECT_LT(title.text_right, title.card_right - 4) << "the title runs over the card";
    // Right of the dialog's card, the page's own car stands in the shade.
    int red = 0;
    int yellow = 0;
    for (float y = 137; y < 261; y += 1) {
        for (float x = 436; x < 540; x += 1) {
            red += shaded_red(at(shot, {x, y})) ? 1 : 0;
            yellow += shaded_yellow(at(shot, {x, y})) ? 1 : 0;
        }
    }
    EXPECT_GT(red, 1000);
    EXPECT_EQ(yellow, 0) << "the player's own car";
}

/// Warmer than the blue of the garage's floor: the yellow roadster, or its reflection there.
bool warm(Color c) {
    return c.r > c.b;
}

int warm_pixels(const Shot& shot, float left, float bottom, float right, float top) {
    int found = 0;
    for (float y = bottom; y < top; y += 1) {
        for (float x = left; x < right; x += 1) {
            found += warm(at(shot, {x, y})) ? 1 : 0;
        }
    }
    return found;
}

/// The garage's front page with the ridden car, a yellow roadster, as dirty as that.
Shot garage(const Game& game, const char* dirt) {
    game.data.write("saves/zvmode.sav", std::string("TROV-ZVMODE 1\nride 0\n") +
                                            "car 1 arden_lark_00 0 - -\n cond 0 1 0 " + dirt +
                                            "\nend\n");
    return game.shot({sample_disc_path(), "--screen", "zv3menu", "--msaa", "1"},
                     {{"TROV_ZV3MENU_OPEN", "zv_mode:hm/hm"},
                      {"TROV_ZV3MENU_SCRIPT", "wait:30"},
                      {"TROV_SHOT_FRAME", "200"}});
}

TEST(CarPages, TheGarageCarsFloorReflectionFadesWithItsDirt) {
    const Game game;
    const Shot clean = garage(game, "0");
    const Shot dirty = garage(game, "0.8");
    // The car stands in the right half, above the prices' row at 90 units up.
    const int car_clean = warm_pixels(clean, 320, 180, 480, 290);
    const int car_dirty = warm_pixels(dirty, 320, 180, 480, 290);
    const int floor_clean = warm_pixels(clean, 320, 120, 480, 175);
    const int floor_dirty = warm_pixels(dirty, 320, 120, 480, 175);
    EXPECT_GT(car_clean, 2000);
    EXPECT_GT(car_dirty, 2000);
    // Below it, its reflection is all but gone from the floor of a dirty car.
    EXPECT_GT(floor_clean, 1000);
    EXPECT_LT(floor_dirty, floor_clean / 4);
}

/// The rating bars' orange, lit from above.
bool bar_orange(Color c) {
    return c.r > 200 && c.g > 110 && c.b < 90;
}

TEST(CarPages, TheVexlinCarPageFillsItsRatingBars) {
    const Game game;
    // The game page's time attack, its first course and first category: the car page of the
    // category's one car.
    const Shot shot =
        game.shot({sample_disc_path("sample-vexlin.iso"), "--screen", "zv3menu", "--msaa", "1"},
                  {{"TROV_ZV3MENU_OPEN", "vexlin:ar/top"},
                   {"TROV_ZV3MENU_SCRIPT",
                    "wait:20,down,wait:5,down,wait:5,ok,wait:60,ok,wait:60,ok,wait:60"},
                   {"TROV_SHOT_FRAME", "400"}});
    // Each bar lies under its caption, 116 units apart from 49 units in, and shows at least the
    // neutral rating of seven tenths of its hundred units once its sweep has settled.
    for (int bar = 0; bar < 3; ++bar) {
        const float left = 49 + 116 * static_cast<float>(bar);
        EXPECT_GT(painted(shot, bar_orange, left + 2, 327, left + 68, 331), 100) << "bar " << bar;
    }
}

}  // namespace
}  // namespace trov::test
