// The camera editor over a race's HUD: the HUD leaves the places that the editor draws on.

#include <gmock/gmock.h>

#include "race/hud/draw/hud.h"
#include "race/screen/editor/camera_editor.h"
#include "tests/app/ui/canvas.h"
#include "tests/support/disc/sample_vfs.h"

namespace trov::race_screen {
namespace {

/// A chase HUD in the middle of a race: rank, lap times, a split time, dials and odometer.
race::HudData racing() {
    race::HudData data;
    data.speed_kmh = 120;
    data.rpm = 5200;
    data.gear = 3;
    data.lap = 2;
    data.total_laps = 3;
    data.laps_done = 1;
    data.lap_time = 21.5;
    data.last_lap = 70.25;
    data.best_lap = 70.25;
    data.lap_times = {70.25};
    data.rank = 6;
    data.cars = 6;
    data.odometer_km = 4321;
    data.messages = {{.text = "T1 0'21.345", .big = true}};
    return data;
}

/// How many pixels of a rectangle, in canvas units, differ between two pictures.
int differing(const std::vector<Color>& a, const std::vector<Color>& b, const UiRect& area) {
    int count = 0;
    for (int y = static_cast<int>(area.y); y < static_cast<int>(area.bottom()); ++y) {
        for (int x = static_cast<int>(area.x); x < static_cast<int>(area.right()); ++x) {
            const std::size_t at = static_cast<std::size_t>(y) * 640 + static_cast<std::size_t>(x);
            const bool same = a[at].r == b[at].r && a[at].g == b[at].g && a[at].b == b[at].b;
            count += same ? 0 : 1;
        }
    }
    return count;
}

TEST(EditorOverTheHud, NoPieceOfTheHudIsDrawnUnderTheBarThePanelOrTheLegend) {
    test::Canvas canvas;
    const std::vector<Color> backdrop = canvas.pixels();
    race::Hud hud;
    hud.bounds = {0, 0, 640, 360};
    hud.load(test::sample_vfs(), canvas.ui().renderer, "US");
    CameraEditor editor(race::CustomCamera{}, false, {});
    const std::vector<UiRect> covered = editor.covered(640, 360, false);
    ASSERT_EQ(covered.size(), 3u);

    race::HudData data = racing();
    hud.draw(canvas.ui().renderer, data);
    const std::vector<Color> whole = canvas.pixels();
    // Without the editor's places the HUD reaches under its panel.
    ASSERT_GT(differing(backdrop, whole, covered[1]), 100);

    canvas.ui().clear();
    for (const UiRect& place : covered) {
        data.covered.push_back({place.x, place.y, place.w, place.h});
    }
    hud.draw(canvas.ui().renderer, data);
    const std::vector<Color> beside = canvas.pixels();
    for (const UiRect& place : covered) {
        EXPECT_EQ(differing(backdrop, beside, place), 0) << place.x << "," << place.y;
    }
    // What lies clear of them stays.
    EXPECT_GT(differing(backdrop, beside, {0, 22, 400, 300}), 100);
}

}  // namespace
}  // namespace trov::race_screen
