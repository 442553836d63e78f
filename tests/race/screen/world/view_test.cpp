/*
 * Checks the calculations behind what a race view shows: session times, split layout, view
 * requests, the mirror's place, countdowns and the top speed. Most of them are plain functions fed
 * with numbers. The view requests also go from the frame's facts through a View that measures its
 * area from the Ui's size. The switches read the process environment, which is shared, so the test
 * that sets variables also clears them.
 */
#include <gtest/gtest.h>

#include <SDL3/SDL_render.h>

#include "app/ui/ui.h"
#include "core/documents/ini.h"
#include "core/process/environment.h"
#include "race/camera/camera_rig.h"
#include "race/cars/car_setup.h"
#include "race/screen/runs/hud_feed.h"
#include "race/screen/world/view/view.h"

namespace trov::race_screen {
namespace {

TEST(HudTimes, AFreeSessionRecordIsInSecondsOrNone) {
    // Milliseconds become seconds, so 83456 gives 83.456. A stored 0 stays 0, while 359999999 is
    // not converted but answered with -1, which means no record.
    EXPECT_DOUBLE_EQ(session_record_seconds(83'456), 83.456);
    EXPECT_DOUBLE_EQ(session_record_seconds(0), 0);
    EXPECT_DOUBLE_EQ(session_record_seconds(359'999'999), -1);
}

TEST(SplitScreen, ThePresetThenTheSettingChooseTheOrientation) {
    struct Case {
        const char* preset;
        const char* setting;
        bool wide;
        bool horizontal;
    };
    // "other" is neither of the known words and gives side by side even on a canvas that is not
    // wide, whereas "auto" depends on the shape.
    for (const Case& c : {Case{"h", "vertical", false, true}, Case{"vertical", "", false, false},
                          Case{"", "", false, true}, Case{"", "auto", true, false},
                          Case{"", "horizontal", true, true}, Case{"", "other", false, false}}) {
        EXPECT_EQ(split_horizontal(c.preset, c.setting, c.wide), c.horizontal)
            << c.preset << "/" << c.setting;
    }
}

TEST(SplitScreen, HalvesStackOrStandSideBySide) {
    const SplitLayout stacked = split_layout(640, 360, true);
    EXPECT_EQ(stacked.views[1].y, 180);
    EXPECT_EQ(stacked.views[0].h, 180);
    EXPECT_EQ(stacked.huds[1].y, stacked.views[1].y);
    const SplitLayout beside = split_layout(660, 330, false);
    // The right-hand view starts at 330, half of 660. Its HUD is taller than the view, 330 against
    // 240, so the two rectangles must not be used for each other.
    EXPECT_EQ(beside.views[1].x, 330);
    EXPECT_EQ(beside.views[0].y, 55);
    EXPECT_EQ(beside.views[0].h, 240);
    EXPECT_EQ(beside.huds[0].h, 330);
}

TEST(ViewSwitches, EachVariableCountsWhenSetAndNoDepthOfFieldWinsOverTheSetting) {
    const char* const names[] = {"TROV_NO_COURSE_FOG", "TROV_NO_FAR_PLANE", "TROV_NO_DOF"};
    // Variables set outside the test would spoil the first reading, so all three are cleared
    // before it.
    for (const char* name : names) {
        unset_env(name);
    }
    const ViewSwitches none = ViewSwitches::from_environment();
    EXPECT_FALSE(none.no_course_fog || none.no_far_plane || none.no_depth_of_field);
    // Neither value looks like a yes: a "0" and an empty text both count, because the presence of
    // the variable decides and not its content.
    set_env("TROV_NO_FAR_PLANE", "0");
    set_env("TROV_NO_DOF", "");
    const ViewSwitches some = ViewSwitches::from_environment();
    // Cleared right after the reading, before any expectation, so that later tests start without
    // them. The switches keep what was read.
    for (const char* name : names) {
        unset_env(name);
    }
    EXPECT_FALSE(some.no_course_fog);
    EXPECT_TRUE(some.no_far_plane);
    EXPECT_TRUE(some.no_depth_of_field);

    const IniDocument config = IniDocument::parse("[video]\ndepth_of_field=standard\n");
    ViewSettings settings = read_view_settings(config);
    // Switches that are all off leave the configured depth of field alone. The next call turns it
    // off over the setting, and replay_dof_on then refuses even for an active replay that wants
    // it.
    apply_view_switches(settings, none);
    EXPECT_FALSE(settings.depth_of_field.off);
    EXPECT_TRUE(settings.depth_of_field.standard);
    apply_view_switches(settings, some);
    EXPECT_TRUE(settings.depth_of_field.off);
    EXPECT_FALSE(replay_dof_on({.active = true, .dof = true}, true, settings.depth_of_field));
    // These switches name the fog alone. Applying them adds to the settings and takes nothing
    // back, so an earlier override survives a later call.
    apply_view_switches(settings, {.no_course_fog = true});
    EXPECT_TRUE(settings.no_course_fog);
    EXPECT_TRUE(settings.depth_of_field.off) << "once off, the depth of field stays off";
}

TEST(ViewRequest, OnlyPlayerOneFollowsAnotherCar) {
    ViewFacts facts{.watched = true, .followed = 4, .run_ghost = true, .frame = 9};
    // The request points at this ghost instead of holding one of its own, so the facts have to
    // stay alive and unmoved as long as the request is used.
    facts.logger_ghost = sim::VehicleState{};
    const SDL_FRect rect{0, 0, 320, 180};
    const ViewRequest first = view_request(facts, rect, 0, true);
    EXPECT_EQ(first.followed, 4);
    EXPECT_TRUE(first.watched && first.split && first.run_ghost);
    EXPECT_EQ(first.logger_ghost, &*facts.logger_ghost);
    EXPECT_EQ(first.frame, 9u);
    // The same facts asked for player index 1: the followed car 4 is replaced by 0, while the
    // first request carries it through.
    const ViewRequest second = view_request(facts, rect, 1, true);
    EXPECT_EQ(second.followed, 0) << "player two's camera stays on its own car";
    EXPECT_EQ(second.player, 1);
}

TEST(ViewRequest, APageOverTheLowerPictureLeavesTheViewTheFrameAboveIt) {
    // A software renderer draws into a surface in memory, so the test needs no window. It uses the
    // surface until it is destroyed, hence the order at the end.
    SDL_Surface* pixels = SDL_CreateSurface(1280, 720, SDL_PIXELFORMAT_RGBA32);
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(pixels);
    ASSERT_TRUE(renderer);
    {
        // The inner block ends the Ui before its renderer is destroyed.
        Ui ui(renderer);
        ui.width = 1280;
        ui.height = 720;
        View view;
        // The page begins at 379, so the view keeps the 379 rows above it at full width. With
        // default facts, the full 720 remain.
        const ViewFacts covered{.covered_from = 379};
        ViewRequest request = view.main_request(ui, covered, {});
        EXPECT_FLOAT_EQ(request.rect.w, 1280);
        EXPECT_FLOAT_EQ(request.rect.h, 379);
        EXPECT_EQ(request.fixed_height, 0) << "drawn at the window's own size";
        EXPECT_FLOAT_EQ(view.main_request(ui, {}, {}).rect.h, 720);

        view.settings.original_res = true;
        // The 4:3 frame of a 720-high canvas is 960 wide, which leaves (1280 - 960) / 2 = 160 at
        // the left. The lines shrink with the covered picture: 448 * 379 / 720 is about 235.8,
        // rounded to 236, so the picture is cut and not squeezed.
        request = view.main_request(ui, covered, {});
        EXPECT_FLOAT_EQ(request.rect.x, 160) << "in the 4:3 frame";
        EXPECT_FLOAT_EQ(request.rect.h, 379);
        EXPECT_EQ(request.fixed_width, 640);
        EXPECT_EQ(request.fixed_height, 236) << "the console's 448 lines kept to scale";
        // A start of 900 lies beyond the canvas height of 720, so it must not stretch the view.
        const ViewFacts below{.covered_from = 900};
        EXPECT_FLOAT_EQ(view.main_request(ui, below, {}).rect.h, 720)
            << "a page below the frame covers none of it";
    }
    SDL_DestroyRenderer(renderer);
    SDL_DestroySurface(pixels);
}

TEST(Mirror, SitsAtTheTopOfItsView) {
    // A split half of a 1280 by 720 canvas.
    const SDL_FRect split = mirror_rect({0, 360, 1280, 360}, true, false, nullptr);
    // The sizes scale with the view's height: 55 * 360 / 224 is about 88.4. The mirror is centred
    // at (1280 - 480) / 2 = 400, and its top is counted from the view's own 360, which keeps it
    // inside the lower half.
    EXPECT_FLOAT_EQ(split.w, 480);
    EXPECT_FLOAT_EQ(split.h, 55 * 360.0f / 224);
    EXPECT_FLOAT_EQ(split.x, 400);
    EXPECT_FLOAT_EQ(split.y, 360 + 16 * 360.0f / 224);
    // The whole canvas, and the console's frame within it.
    const SDL_FRect whole = mirror_rect({0, 0, 1280, 720}, false, false, nullptr);
    // The mirror is 360 wide and centred on 640, so it starts at 460. Within the console's frame,
    // it starts at 160 + (960 - 360) / 2, again 460, so switching the frame on does not move it.
    EXPECT_FLOAT_EQ(whole.w, 360);
    EXPECT_FLOAT_EQ(whole.x, 640 - 180);
    EXPECT_FLOAT_EQ(whole.h, 64 * 720.0f / 448);
    const SDL_FRect frame = mirror_rect({160, 0, 960, 720}, false, true, nullptr);
    EXPECT_FLOAT_EQ(frame.x, 160 + 300);
    EXPECT_FLOAT_EQ(frame.w, 360);
}

TEST(Mirror, ACustomCameraPlacesItWithinTheView) {
    race::CustomCamera custom;
    // A place near the right edge and a large size would push the mirror out of the view. The
    // result has to be fitted in on both axes; the small margin on the right edge allows for float
    // rounding.
    custom.mirror_x = 0.95f;
    custom.mirror_y = 0.0f;
    custom.mirror_size = 3;
    const SDL_FRect view{100, 50, 400, 100};
    const SDL_FRect rect = mirror_rect(view, false, false, &custom);
    EXPECT_LE(rect.w, view.w);
    EXPECT_LE(rect.h, view.h);
    EXPECT_GE(rect.x, view.x);
    EXPECT_FLOAT_EQ(rect.y, view.y);
    EXPECT_LE(rect.x + rect.w, view.x + view.w + 0.001f);
}

// A mirror needs a seated mode, the mirror step of that mode, a forward look and no intro. Each
// check breaks one of these; the roof view passes the first two and fails on the intro.
TEST(Mirror, OnlySeatedViewsOfTheMirrorStepAskForOne) {
    race::CameraRig rig;
    rig.set_view(race::CameraMode::bumper, true, 0);
    EXPECT_TRUE(wants_mirror(rig));
    rig.look_back = true;
    EXPECT_FALSE(wants_mirror(rig));
    rig.look_back = false;
    rig.set_view(race::CameraMode::bumper, false, 0);
    EXPECT_FALSE(wants_mirror(rig));
    rig.set_view(race::CameraMode::chase, true, 0);
    EXPECT_FALSE(wants_mirror(rig));
    rig.set_view(race::CameraMode::roof, true, 0);
    rig.intro = true;
    EXPECT_FALSE(wants_mirror(rig));
}

// The car is hidden because a seated camera would look out from within it. The intro looks at the
// car from outside, so it overrides the mode, and clearing it brings the mode's answer back.
TEST(Mirror, SeatedCamerasHideTheirOwnCarButNotDuringTheFlyIn) {
    race::CameraRig rig;
    rig.set_mode(race::CameraMode::bumper);
    EXPECT_TRUE(hides_own_car(rig));
    rig.intro = true;
    EXPECT_FALSE(hides_own_car(rig));
    rig.intro = false;
    rig.set_mode(race::CameraMode::chase);
    EXPECT_FALSE(hides_own_car(rig));
}

TEST(HudCountdown, ShowsTheLastThreeSecondsAndTheStart) {
    struct Case {
        double t;
        bool rolling;
        double shown;
    };
    // Time is negative before the start: -2.5 shows 2.5, and -3.5 is still too early. A result of
    // 0 shows the start itself and -1 shows nothing. A rolling start has no numbers here, and its
    // signal comes later: 5.5 shows it, while 0.4 is too early and 6.1 too late.
    for (const Case& c :
         {Case{-3.5, false, -1}, Case{-2.5, false, 2.5}, Case{0.4, false, 0}, Case{1.2, false, -1},
          Case{0.4, true, -1}, Case{5.5, true, 0}, Case{6.1, true, -1}}) {
        EXPECT_DOUBLE_EQ(field_countdown(c.t, c.rolling), c.shown) << c.t;
    }
}

TEST(HudCountdown, ASoloRunCountsItsStandingStartOrMarksItsFlyingOne) {
    struct Case {
        bool counts_down;
        double left;
        double clock;
        double flying_start;
        double shown;
    };
    // For a flying start, the clock is compared with the time the line was crossed: 8 against 7.5
    // is within the second, 9 is past it, and 7 lies before the crossing. A flying_start of -1
    // means there is none to mark, so nothing shows.
    for (const Case& c : {// A standing start: its last three seconds, then a second of the start.
                          Case{true, 2, 0, -1, 2}, Case{true, 3.5, 0, -1, -1},
                          Case{true, 0, 0.2, -1, 0}, Case{true, 0, 1.5, -1, -1},
                          // A flying start shows its signal for a second from the line.
                          Case{false, 2, 8, -1, -1}, Case{false, 0, 8, 7.5, 0},
                          Case{false, 0, 9, 7.5, -1}, Case{false, 0, 7, 7.5, -1}}) {
        EXPECT_DOUBLE_EQ(solo_countdown(c.counts_down, c.left, c.clock, c.flying_start), c.shown)
            << c.counts_down << " " << c.left << " " << c.clock;
    }
}

TEST(HudTopSpeed, TheLastGearAtTheRevLimit) {
    race::CarSetup setup;
    EXPECT_EQ(hud_top_speed_kmh(setup), 0);
    setup.gear_ratios = {3.0f, 2.0f, 1.0f};
    // The final drive is a divisor in the speed, so 0 has to be caught and answered with 0, as is
    // a setup without gears.
    setup.final_drive = 0;
    EXPECT_EQ(hud_top_speed_kmh(setup), 0);
    setup.final_drive = 4;
    setup.rev_limit = 7500;
    setup.wheels.rear_radius = 0.3f;
    // The last ratio, 1.0, counts and not the larger ones before it. 7500 revolutions a minute are
    // 125 a second, about 785.4 radians; times 0.3 and divided by 4, that is about 58.9 metres a
    // second, or 212 km/h.
    EXPECT_NEAR(hud_top_speed_kmh(setup), 0.3 * (7500.0 / 60 * 2 * 3.14159) / 4 * 3.6, 0.01);
}

}  // namespace
}  // namespace trov::race_screen
