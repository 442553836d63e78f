#include <gtest/gtest.h>

#include <algorithm>

#include "course/course_file.h"
#include "disc/disc_facts.h"
#include "race/hud/draw/hud.h"
#include "race/menus/results/results_overlay.h"
#include "race/screen/hud/result_panel.h"
#include "race/screen/menus/menu_frame.h"
#include "race/screen/world/view/split_views.h"
#include "sample/course/courses.h"
#include "tests/race/hud/racing_data.h"
#include "tests/race/pictures/canvas.h"
#include "text/game_fonts.h"

namespace trov::race_screen {
namespace {

using race::test::Canvas;
using race::test::kHeight;
using race::test::kWidth;

constexpr std::uint32_t kHudOrange = 0xD08018;
/// The window's pixels are two to a unit of the canvas that the race's 2D layers draw on.
constexpr float kPixelsPerUnit = 2;

/// The box, in pixels, around every pixel that differs from the canvas's backdrop.
SDL_FRect drawn_box(const Canvas& canvas) {
    const std::vector<std::uint32_t> pixels = canvas.pixels();
    const std::uint32_t backdrop = pixels.front();
    int left = kWidth;
    int right = -1;
    int top = kHeight;
    int bottom = -1;
    for (int y = 0; y < kHeight; ++y) {
        for (int x = 0; x < kWidth; ++x) {
            if (pixels[static_cast<std::size_t>(y * kWidth + x)] != backdrop) {
                left = std::min(left, x);
                right = std::max(right, x);
                top = std::min(top, y);
                bottom = std::max(bottom, y);
            }
        }
    }
    return {static_cast<float>(left), static_cast<float>(top), static_cast<float>(right - left + 1),
            static_cast<float>(bottom - top + 1)};
}

std::vector<race::ResultRow> cars(int count) {
    std::vector<race::ResultRow> rows;
    for (int i = 0; i < count; ++i) {
        rows.push_back({.name = "Arden Coupe", .time = " 1'12.345", .player = i == 3, .car = i});
    }
    return rows;
}

std::vector<race::ResultRow> six_cars() {
    return cars(6);
}

/// The result panel of the sample disc on a canvas of two pixels to a unit, as the race draws it
/// over its HUD.
class ResultPanelOverTheHud : public testing::Test {
protected:
    void SetUp() override {
        SDL_SetRenderScale(canvas.renderer(), kPixelsPerUnit, kPixelsPerUnit);
        fonts.load(race::test::sample_vfs(), canvas.renderer());
        ASSERT_TRUE(panel.load(race::test::sample_vfs(), canvas.renderer(), "US"));
    }

    Canvas canvas;
    text::GameFonts fonts;
    race::ResultsOverlay panel;
};

/// Orange pixels inside a box of pixels of what the HUD's times group draws with these items,
/// on a canvas of that width.
int times_in(const Canvas& canvas, race::Hud& hud, std::uint8_t items, float width,
             const SDL_FRect& box) {
    const SDL_FRect view = {0, 0, width, 360};
    race::HudData data = race::test::racing_data();
    data.safe_area = {view.x, view.y, view.w, view.h};
    data.finished = true;
    data.items = items & race::hud_item::kTimes;
    data.rank = 0;  // The place, which the HUD draws whatever the items.
    canvas.clear();
    hud.draw(canvas.renderer(), data, &view);
    return canvas.count_near(box, kHudOrange, 30);
}

TEST_F(ResultPanelOverTheHud, TheHudsTimesGiveWayOnceThePanelsRowsComeIn) {
    const race::ResultPanelView rows_in = {.page = 0, .time_on_page = 9, .delay = 5};
    const race::ResultPanelView waiting = {.page = 0, .time_on_page = 2, .delay = 5};
    const std::uint8_t live = race::test::racing_data().items;
    // A wide window, whose times column the panel's right end reaches, and a 4:3 one, whose
    // column lies under the panel.
    for (const float width : {640.0f, 480.0f}) {
        race::Hud hud;
        hud.load(race::test::sample_vfs(), canvas.renderer(), "US");
        canvas.clear();
        panel.draw(canvas.renderer(), fonts, six_cars(), rows_in, menu_frame(width, 360));
        const SDL_FRect covered = drawn_box(canvas);
        ASSERT_GT(covered.w, width) << width;

        EXPECT_GT(times_in(canvas, hud, live, width, covered), 0) << width;
        EXPECT_EQ(times_in(canvas, hud, items_beside_panel(live, rows_in), width, covered), 0)
            << width;
        // Before the rows come in, the times stand as the run left them.
        EXPECT_EQ(items_beside_panel(live, waiting), live);
    }
    // A championship's later pages keep them away too.
    EXPECT_EQ(items_beside_panel(live, {.page = 1}) & race::hud_item::kTimes, 0);
}

/// Pixels that differ from the canvas's backdrop inside a box of pixels.
int drawn_in(const Canvas& canvas, const SDL_FRect& box) {
    const std::vector<std::uint32_t> pixels = canvas.pixels();
    const std::uint32_t backdrop = pixels.front();
    int drawn = 0;
    for (int y = std::max(0, static_cast<int>(box.y)); y < std::min<float>(kHeight, box.y + box.h);
         ++y) {
        for (int x = std::max(0, static_cast<int>(box.x));
             x < std::min<float>(kWidth, box.x + box.w); ++x) {
            drawn += pixels[static_cast<std::size_t>(y * kWidth + x)] != backdrop;
        }
    }
    return drawn;
}

/// Pixels that the HUD's place and map, as the items and place leave them, draw inside a box of
/// pixels.
int standing_in(const Canvas& canvas, race::Hud& hud, race::HudData data, const SDL_FRect& view,
                const SDL_FRect& box) {
    data.items &= race::hud_item::kMap;
    canvas.clear();
    hud.draw(canvas.renderer(), data, &view);
    return drawn_in(canvas, box);
}

/// Pixels that the HUD's meters, as the items leave them, draw inside a box of pixels.
int meters_in(const Canvas& canvas, race::Hud& hud, race::HudData data, const SDL_FRect& view,
              const SDL_FRect& box) {
    data.items &= race::hud_item::kMeters;
    data.rank = 0;  // The place, which the HUD draws whatever the items.
    canvas.clear();
    hud.draw(canvas.renderer(), data, &view);
    return drawn_in(canvas, box);
}

SDL_FRect in_pixels(const SDL_FRect& units) {
    return {units.x * kPixelsPerUnit, units.y * kPixelsPerUnit, units.w * kPixelsPerUnit,
            units.h * kPixelsPerUnit};
}

void load_course_map(race::Hud& hud, SDL_Renderer* renderer) {
    const Vfs& vfs = race::test::sample_vfs();
    const std::string path = course_file_path(vfs, sample::sample_courses().front().name);
    const Bytes file = vfs.read(path).value();
    const course::CourseFile course = course::CourseFile::parse(file);
    hud.set_course_map(renderer, course.section(file, course::slot::map));
}

TEST_F(ResultPanelOverTheHud, ThePlaceAndTheMapGiveWayWhereThePanelStandsOverThem) {
    race::Hud hud;
    hud.load(race::test::sample_vfs(), canvas.renderer(), "US");
    load_course_map(hud, canvas.renderer());
    const race::ResultPanelView all_in = {.page = 0, .time_on_page = 12, .delay = 5};
    const race::ResultPanelView waiting = {.page = 0, .time_on_page = 2, .delay = 5};
    // On a 4:3 screen the panel spans the width, its title over the place and its rows over the
    // map; on a wide one both keep their room left of the panel.
    for (const auto& [width, gives_way] : {std::pair{480.0f, true}, {640.0f, false}}) {
        const SDL_FRect view = {0, 0, width, 360};
        const SDL_FRect frame = menu_frame(width, 360);
        race::HudData data = race::test::racing_data();
        data.safe_area = {view.x, view.y, view.w, view.h};
        data.finished = true;
        data.items = race::hud_item::kLive;
        const std::optional<SDL_FRect> covered =
            panel.covered_box(all_in, frame, six_cars().size());
        ASSERT_TRUE(covered) << width;
        canvas.clear();
        panel.draw(canvas.renderer(), fonts, six_cars(), all_in, frame);
        const SDL_FRect drawn = drawn_box(canvas);
        const SDL_FRect box = in_pixels(*covered);
        EXPECT_GE(drawn.x, box.x - 1) << width;
        EXPECT_GE(drawn.y, box.y - 1) << width;
        EXPECT_LE(drawn.x + drawn.w, box.x + box.w + 1) << width;
        EXPECT_LE(drawn.y + drawn.h, box.y + box.h + 1) << width;

        const std::vector<SDL_FRect> place = hud.rank_rects(canvas.renderer(), data, &view);
        const std::span<const SDL_FRect> map_in_hud = hud.map_rects(data, &view);
        const std::vector<SDL_FRect> map(map_in_hud.begin(), map_in_hud.end());
        ASSERT_FALSE(place.empty()) << width;
        ASSERT_FALSE(map.empty()) << width;
        EXPECT_EQ(standing_in(canvas, hud, data, view, box) > 0, gives_way) << width;
        data.rank = place_beside_panel(data.rank, place, covered);
        data.items = map_beside_panel(data.items, map, covered);
        EXPECT_EQ(data.rank, gives_way ? 0 : 3) << width;
        EXPECT_EQ((data.items & race::hud_item::kMap) == 0, gives_way) << width;
        EXPECT_EQ(standing_in(canvas, hud, data, view, box), 0) << width;
        // Until the title comes in, they stand as the run left them.
        EXPECT_FALSE(panel.covered_box(waiting, frame, 6)) << width;
        EXPECT_EQ(place_beside_panel(3, place, std::nullopt), 3);
        EXPECT_EQ(map_beside_panel(race::hud_item::kMap, map, std::nullopt), race::hud_item::kMap);
    }
}

TEST_F(ResultPanelOverTheHud, TheMetersGiveWayWhereALongListReachesThem) {
    race::Hud hud;
    hud.load(race::test::sample_vfs(), canvas.renderer(), "US");
    const race::ResultPanelView all_in = {.page = 0, .time_on_page = 12, .delay = 5};
    // The rows of six cars end above the tachometer; those of eight reach into it. The in-car
    // set stands lower, clear of either.
    struct Case {
        int rows;
        bool in_car;
        bool gives_way;
    };
    for (const Case& each : {Case{6, false, false}, Case{8, false, true}, Case{8, true, false}}) {
        SCOPED_TRACE(testing::Message() << each.rows << " rows, in car " << each.in_car);
        const SDL_FRect view = {0, 0, 640, 360};
        const SDL_FRect frame = menu_frame(640, 360);
        race::HudData data = race::test::racing_data();
        data.finished = true;
        data.in_car = each.in_car;
        data.cars = each.rows;
        const std::optional<SDL_FRect> covered =
            panel.covered_box(all_in, frame, static_cast<std::size_t>(each.rows));
        ASSERT_TRUE(covered);
        const SDL_FRect box = in_pixels(*covered);
        EXPECT_EQ(meters_in(canvas, hud, data, view, box) > 0, each.gives_way);

        data.items = meters_beside_panel(data.items,
                                         hud.meter_rects(canvas.renderer(), data, &view), covered);
        EXPECT_EQ((data.items & race::hud_item::kMeters) == 0, each.gives_way);
        EXPECT_EQ(meters_in(canvas, hud, data, view, box), 0);
        EXPECT_EQ(meters_beside_panel(race::hud_item::kMeters, {}, covered),
                  race::hud_item::kMeters);
    }
}

/// Pixels that one player's split-screen HUD, as the items and place leave them, draws inside a
/// box of pixels.
int split_half_in(const Canvas& canvas, race::Hud& hud, const race::HudData& data,
                  const SDL_FRect& half, bool horizontal, const SDL_FRect& box) {
    canvas.clear();
    hud.draw_split(canvas.renderer(), data, half, horizontal);
    return drawn_in(canvas, box);
}

TEST_F(ResultPanelOverTheHud, ASplitHalfsPlaceMapAndTimesGiveWayUnderItsPanel) {
    race::Hud hud;
    hud.load(race::test::sample_vfs(), canvas.renderer(), "US");
    load_course_map(hud, canvas.renderer());
    const race::ResultPanelView all_in = {.page = 0, .time_on_page = 12, .delay = 5};
    // Two players' standings, in the first half, one above the other or side by side.
    for (const bool horizontal : {true, false}) {
        SCOPED_TRACE(testing::Message() << "one above the other " << horizontal);
        const SDL_FRect half = split_layout(640, 360, horizontal).huds[0];
        race::HudData data = race::test::racing_data();
        data.battle = true;
        data.finished = true;
        data.cars = 2;
        data.messages.clear();
        const std::optional<SDL_FRect> covered = panel.covered_box(all_in, half, 2);
        ASSERT_TRUE(covered);
        const SDL_FRect box = in_pixels(*covered);
        // The place and the times stand under the panel as the run left them.
        ASSERT_GT(split_half_in(canvas, hud, data, half, horizontal, box), 0);

        data.items = items_beside_panel(data.items, all_in);
        const std::vector<SDL_FRect> place =
            hud.split_rank_rects(canvas.renderer(), data, half, horizontal);
        ASSERT_FALSE(place.empty());
        data.rank = place_beside_panel(data.rank, place, covered);
        data.items = map_beside_panel(data.items, hud.split_map_rects(half, horizontal), covered);
        EXPECT_EQ(data.rank, 0);
        EXPECT_EQ(split_half_in(canvas, hud, data, half, horizontal, box), 0);
    }
}

}  // namespace
}  // namespace trov::race_screen
