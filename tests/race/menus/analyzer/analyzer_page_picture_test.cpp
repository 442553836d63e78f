#include <gtest/gtest.h>

#include "disc/vfs.h"
#include "menu/flow/pad_bits.h"
#include "race/analyzer/logger_map.h"
#include "race/menus/analyzer/analyzer.h"
#include "tests/race/pictures/canvas.h"
#include "text/game_fonts.h"

namespace trov::race {
namespace {

/// A lap of the map's own course: the marks' first coordinate stands in for the distance.
AnalyzerTrack lap_of(float length, float kmh, float wobble) {
    AnalyzerTrack track;
    track.name = "Arden Coupe";
    for (float d = 0; d <= length; d += 2) {
        track.lap_trace.distance.push_back(d);
        track.lap_trace.speed.push_back(kmh + wobble * std::sin(d / 90));
        track.lap_trace.throttle.push_back(std::sin(d / 60) > -0.3f ? 1.0f : 0.2f);
        track.lap_trace.brake.push_back(std::sin(d / 60) < -0.5f ? 0.8f : 0.0f);
        track.lap_trace.pos_x.push_back(0);
        track.lap_trace.pos_z.push_back(0);
        track.times.push_back(d / (kmh / 3.6));
    }
    return track;
}

/// How bright a screen pixel is, its three channels added.
int brightness_at(const test::Canvas& canvas, float x, float y) {
    const std::uint32_t p =
        canvas.pixels()[static_cast<std::size_t>(y) * test::kWidth + static_cast<std::size_t>(x)];
    return static_cast<int>((p & 0xFF) + ((p >> 8) & 0xFF) + ((p >> 16) & 0xFF));
}

/// The sample disc's analyzer page on a software canvas.
class AnalyzerPicture : public ::testing::Test {
protected:
    void SetUp() override {
        fonts.load(test::sample_vfs(), canvas.renderer());
        ASSERT_TRUE(page.load(test::sample_vfs(), canvas.renderer(), fonts, "US"));
    }

    const test::Canvas canvas;
    text::GameFonts fonts;
    Analyzer page;
};

TEST_F(AnalyzerPicture, TheSampleDiscsPageAndMapShowTheGraphs) {
    EXPECT_TRUE(page.has_band());
    const std::optional<Bytes> file = test::sample_vfs().read("logger/crestpark");
    ASSERT_TRUE(file);
    std::optional<LoggerMap> map = LoggerMap::parse(*file);
    ASSERT_TRUE(map);
    EXPECT_GT(map->width, 0);
    EXPECT_GE(map->marks.size(), 6u);
    page.set_course(canvas.renderer(), map, {0, 260, 520, 780, 1040, 1300}, 1500);
    page.set_tracks(lap_of(1500, 150, 30), lap_of(1500, 140, 40));
    page.open(Analyzer::View::graph);
    page.set_cursor(300);
    const SDL_FRect rect{160, 0, 960, 720};
    canvas.clear();
    page.draw(canvas.renderer(), rect);
    canvas.keep("analyzer_graph");
    // Both tracks' curves in the graphs' part of the page, and both cars' dots on the map.
    // Page x 240 to 400 and y 218 to 436, between where the replay view puts its panels.
    const SDL_FRect graphs{rect.x + 240 * 1.5f, rect.y + 12 * 720 / 448.0f, 160 * 1.5f,
                           218 * 720 / 448.0f};
    EXPECT_GT(canvas.count_near(graphs, 0xCD4949, 20), 100);
    EXPECT_GT(canvas.count_near(graphs, 0x507CBA, 20), 100);
    const SDL_FRect map_box{rect.x + 470 * 1.5f, rect.y + (448 - 164) * 720 / 448.0f, 154 * 1.5f,
                            150 * 720 / 448.0f};
    EXPECT_GT(canvas.count_near(map_box, 0xC9D6EA, 30), 100) << "the course's plan";

    page.tick(0);
    page.tick(menu::flow::pad::kConfirm);  // the options window
    canvas.clear();
    page.draw(canvas.renderer(), rect);
    canvas.keep("analyzer_options");

    page.open(Analyzer::View::replay);
    canvas.clear();
    page.draw(canvas.renderer(), rect);
    canvas.keep("analyzer_replay");
    EXPECT_EQ(canvas.count_near(graphs, 0xCD4949, 20), 0) << "no graphs in the replay view";
}

TEST_F(AnalyzerPicture, TheGraphOptionsShowWhichRowIsChosen) {
    page.set_course(canvas.renderer(), std::nullopt, {0, 500}, 1000);
    page.set_tracks(lap_of(1000, 150, 30), lap_of(1000, 140, 40));
    page.open(Analyzer::View::graph);
    page.tick(0);
    page.tick(menu::flow::pad::kConfirm);
    ASSERT_TRUE(page.options_open);
    const SDL_FRect rect{160, 0, 960, 720};
    // A point of each of the first two rows right of their choices, where only the row lies.
    const auto row_brightness = [&](int row) {
        const float page_y = 263 - 30 * static_cast<float>(row);
        return brightness_at(canvas, rect.x + 470 * 1.5f, rect.y + (448 - page_y) * 720 / 448.0f);
    };
    for (int chosen = 0; chosen < 2; ++chosen) {
        canvas.clear();
        page.draw(canvas.renderer(), rect);
        const int other = 1 - chosen;
        EXPECT_GT(row_brightness(chosen), row_brightness(other) + 30) << "row " << chosen;
        page.tick(0);
        page.tick(menu::flow::pad::kDown);
    }
}

}  // namespace
}  // namespace trov::race
