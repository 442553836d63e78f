#include "race/menus/analyzer/analyzer.h"

#include <SDL3/SDL_render.h>

#include <gmock/gmock.h>

#include <bit>

#include "core/color/color.h"
#include "core/sdl/software_canvas.h"
#include "menu/flow/pad_bits.h"

namespace trov::race {
namespace {

using testing::ElementsAre;

using menu::flow::pad::kConfirm;
using menu::flow::pad::kDown;
using menu::flow::pad::kL1;
using menu::flow::pad::kLeft;
using menu::flow::pad::kR1;
using menu::flow::pad::kRight;
using menu::flow::pad::kUp;
constexpr std::uint16_t kBack = menu::flow::pad::kCancel;

/// A lap sampled every metre at a steady speed, full throttle.
AnalyzerTrack steady_lap(float length, float kmh) {
    AnalyzerTrack track;
    for (float d = 0; d <= length; d += 1) {
        track.lap_trace.distance.push_back(d);
        track.lap_trace.speed.push_back(kmh);
        track.lap_trace.throttle.push_back(1);
        track.lap_trace.brake.push_back(0);
        track.lap_trace.pos_x.push_back(d);
        track.lap_trace.pos_z.push_back(0);
        track.times.push_back(d / (kmh / 3.6));
    }
    return track;
}

class Page : public testing::Test {
protected:
    Page() {
        page.set_course(nullptr, std::nullopt, {0, 100, 250, 600}, 1000);
        page.set_tracks(steady_lap(1000, 144), steady_lap(1000, 72));
        page.open(Analyzer::View::graph);
        page.tick(0);  // nothing held at the opening
    }

    void tick(std::uint16_t keys, int times = 1) {
        for (int i = 0; i < times; ++i) {
            page.tick(keys);
        }
    }

    Analyzer page;
};

TEST_F(Page, HeldRightSpeedsUpTheCursor) {
    tick(kRight);
    EXPECT_EQ(page.cursor, 2);
    tick(kRight, 29);
    EXPECT_EQ(page.cursor, 2 + 29 * 2);
    tick(kRight, 60);
    EXPECT_EQ(page.cursor, 60 + 60 * 6);
    tick(kRight, 10);
    EXPECT_EQ(page.cursor, 420 + 10 * 15);
    // Left joining in is a new press, which steps 2 m again; right wins.
    tick(kLeft | kRight);
    EXPECT_EQ(page.cursor, 572);
    tick(0);
    tick(kLeft);
    EXPECT_EQ(page.cursor, 570);
}

TEST_F(Page, ShouldersJumpBetweenSectors) {
    page.set_cursor(104);
    tick(kL1);
    tick(0);
    EXPECT_EQ(page.cursor, 0);
    page.set_cursor(106);
    tick(kL1);
    tick(0);
    EXPECT_EQ(page.cursor, 100);
    tick(kL1);
    tick(0);
    EXPECT_EQ(page.cursor, 0);
    page.take_sounds();
    tick(kL1);
    tick(0);
    EXPECT_THAT(page.take_sounds(), ElementsAre("disable"));
    EXPECT_FALSE(page.pending_seek);

    page.open(Analyzer::View::replay);
    tick(0);
    tick(kR1);
    EXPECT_EQ(page.cursor, 100);
    EXPECT_EQ(page.pending_seek, 100.0f);
    EXPECT_EQ(page.sector_at(599), 2u);
    EXPECT_EQ(page.sector_at(-1), 0u);
}

TEST_F(Page, KeysHeldAtTheOpeningWaitForTheirRelease) {
    page.open(Analyzer::View::graph);
    tick(kBack | kRight);
    EXPECT_EQ(page.cursor, 0);
    tick(kBack);
    tick(0);
    EXPECT_FALSE(page.tick(kBack));
    EXPECT_THAT(page.take_sounds(), ElementsAre("cancel"));
}

TEST_F(Page, TheOptionsWindowChoosesTheCurves) {
    tick(kConfirm);
    tick(0);
    ASSERT_TRUE(page.options_open);
    tick(kRight);
    tick(0);
    EXPECT_FALSE(page.show_speed);
    tick(kDown);
    tick(0);
    tick(kDown);
    tick(0);
    tick(kDown);
    tick(0);
    tick(kDown);  // stays on the last row
    tick(0);
    EXPECT_EQ(page.options_row, 3);
    tick(kLeft);
    tick(0);
    EXPECT_EQ(page.display, 1);
    tick(kUp);
    tick(0);
    tick(kLeft);
    tick(0);
    EXPECT_TRUE(page.show_brake);
    tick(kConfirm);
    EXPECT_FALSE(page.options_open);
    EXPECT_EQ(page.take_sounds().back(), "ok");
}

TEST_F(Page, ReplayControls) {
    page.open(Analyzer::View::replay);
    tick(0);
    tick(kRight);
    tick(kConfirm | kRight);  // right is held: the stop is chosen
    EXPECT_FALSE(page.playing);
    tick(0);
    tick(kRight);
    tick(0);
    tick(kConfirm);
    tick(0);
    EXPECT_TRUE(page.slow);
    EXPECT_TRUE(page.playing);
    tick(kRight);
    tick(0);
    tick(kConfirm);
    tick(0);
    tick(kConfirm);
    EXPECT_EQ(page.camera_presses, 2);
}

TEST_F(Page, AnEmptyTrackHandsTheGraphsToTheOther) {
    page.set_tracks(AnalyzerTrack{}, steady_lap(1000, 72));
    EXPECT_EQ(page.display, 1);
    page.set_tracks(steady_lap(1000, 72), AnalyzerTrack{});
    EXPECT_EQ(page.display, 0);
}

TEST_F(Page, PanelTexts) {
    page.set_cursor(300);
    AnalyzerTexts texts = page.texts_of(page.track_a);
    EXPECT_EQ(texts.speed, "144 km/h");
    EXPECT_EQ(texts.average, "144 km/h");
    EXPECT_EQ(texts.total, "0'07.500");
    page.units_mph = true;
    texts = page.texts_of(page.track_b);
    EXPECT_EQ(texts.speed, "45 mph");
    // A sector the race timed takes its time from the race.
    page.track_a.sector_times = {2.5, 0.01, 3};
    page.set_cursor(120);
    EXPECT_EQ(page.texts_of(page.track_a).average, "---");
    EXPECT_EQ(page.texts_of(page.track_a).sector, "0'00.010");
}

TEST_F(Page, TheTotalRunsOnWhileATimedSectorShowsItsWholeTime) {
    // Sector 3 (250 to 600 m) at 40 m/s: untimed, it counts from its start up to the cursor;
    // timed by the race, it shows the race's time of the whole sector wherever the cursor is in it.
    struct Case {
        float cursor;
        const char* total;
        const char* so_far;
    };
    const Case cases[] = {
        {260, "0'06.500", "0'00.250"},
        {300, "0'07.500", "0'01.250"},
        {590, "0'14.750", "0'08.500"},
    };
    for (const Case& c : cases) {
        page.track_a.sector_times.clear();
        page.set_cursor(c.cursor);
        EXPECT_EQ(page.texts_of(page.track_a).total, c.total) << c.cursor;
        EXPECT_EQ(page.texts_of(page.track_a).sector, c.so_far) << c.cursor;
        page.track_a.sector_times = {2.5, 3.75, 9, 10};
        EXPECT_EQ(page.texts_of(page.track_a).total, c.total) << c.cursor;
        EXPECT_EQ(page.texts_of(page.track_a).sector, "0'09.000") << c.cursor;
        EXPECT_EQ(page.texts_of(page.track_a).average, "140 km/h") << c.cursor;
    }
}

TEST(AnalyzerLayout, NamesSectorIconsAndTheGraphWindow) {
    EXPECT_EQ(panel_name(std::string(25, 'x')), std::string(19, 'x') + ".");
    EXPECT_EQ(panel_name(std::string(20, 'x')), std::string(20, 'x'));
    EXPECT_EQ(first_shown_sector(27, 30), 20u);
    EXPECT_EQ(first_shown_sector(2, 30), 0u);
    EXPECT_EQ(first_shown_sector(7, 8), 0u);
    EXPECT_EQ(graph_window(1000, 0).span, 400);
    EXPECT_EQ(graph_window(2400, 0).span, 600);
    EXPECT_EQ(graph_window(300, 100).span, 300);
    EXPECT_EQ(graph_window(300, 100).start, 0);
    EXPECT_EQ(graph_window(1000, 900).start, 600);
}

TEST(AnalyzerDrawing, TheGraphsLieUnderThePageOnASoftwareRenderer) {
    sdl::SoftwareCanvas canvas(640, 448);
    ASSERT_NE(canvas.renderer(), nullptr);
    Analyzer page;
    page.set_course(canvas.renderer(), std::nullopt, {0, 100}, 1000);
    page.set_tracks(steady_lap(1000, 100), AnalyzerTrack{});
    page.open(Analyzer::View::graph);
    // Without the disc's page nothing is drawn.
    page.draw(canvas.renderer(), {0, 0, 640, 448});
    EXPECT_EQ(canvas.pixels()[10 * 640 + 10] & 0xFFFFFF, 0u);

    SDL_SetRenderDrawColor(canvas.renderer(), 90, 90, 90, 255);
    SDL_RenderClear(canvas.renderer());
    page.draw_graph(canvas.renderer(), {0, 0, 640, 448});
    SDL_RenderPresent(canvas.renderer());
    const std::vector<std::uint32_t> pixels = canvas.pixels();
    const auto at = [&](int x, int page_y) {
        return std::bit_cast<Color>(pixels[static_cast<std::size_t>(448 - page_y) * 640 + x]);
    };
    // The band below the graphs is left alone; the graphs' area is black.
    EXPECT_EQ(at(5, 100).r, 90);
    EXPECT_EQ(at(5, 400).r, 0);
    // 100 km/h on a scale to 100 lies at the top of the speed graph, in track A's red.
    const Color speed = at(320, 436);
    EXPECT_EQ(speed, (Color{205, 73, 73, 255}));
    // Full throttle at the top of its band; the brake at the bottom of its own.
    EXPECT_EQ(at(320, 294).r, 205);
    EXPECT_EQ(at(320, 218).r, 205);
    // The cursor at 0 lies on the graph's left edge.
    EXPECT_GT(at(16, 330).r, 150);
}

}  // namespace
}  // namespace trov::race
