/*
 * Drives the replay cameras, the name and HUD of the followed car, and the picture's grading,
 * focus and dissolve, and checks what each gives back. The camera tests build a sample race and
 * pass it frame by frame through the direction, which reads the pad, picks the car to follow and
 * moves the camera rig. The direction, the director and the rig share state across frames, so the
 * race has to be built before the first frame, and one test calls a single step by itself to see a
 * request before a frame uses it up. The HUD and picture tests need no camera: they give plain
 * values to free functions and compare the results.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <string_view>
#include <vector>

#include "pad/pad_state.h"
#include "race/menus/results/result_texts.h"
#include "race/screen/replays/followed_car_hud.h"
#include "race/screen/replays/picture_look.h"
#include "race/screen/replays/replay_direction.h"
#include "race/track/race_track.h"
#include "tests/race/screen/sample_race.h"
#include "tests/support/allocations/allocation_count.h"
#include "tests/support/log_capture.h"

namespace trov::race_screen {
namespace {

using test::SampleRace;
using trov::test::allocation_count;
using Settings = race::ReplaySettings;

/// A race of six cars on the sample course, watched through the replay camera.
struct WatchedRace {
    SampleRace race;
    // Keeps the followed car, the settings and the pending pad requests between frames, so a test
    // can read them after each one.
    ReplayDirection direction;
    std::unique_ptr<race::ReplayDirector> director;
    // Points at the director without owning it. Being declared after the director, the rig is
    // destroyed before it.
    race::CameraRig rig;

    // Uses fatal assertions, which only leave this function, so callers wrap it in
    // ASSERT_NO_FATAL_FAILURE to stop as well. The target is stored under the view mode's own
    // index, since each mode has its own.
    void build(int view_mode, int target) {
        ASSERT_NO_FATAL_FAILURE(
            race.build(SampleRace::launch("course=crestpark,event=ANST0001,laps=2,auto=1")));
        // The script has to be loaded before the director is made, because the director is
        // constructed with the pointer that script() returns.
        direction.load_script(*race.course);
        direction.settings.mode = view_mode;
        direction.settings.targets[static_cast<std::size_t>(view_mode)] = target;
        director = std::make_unique<race::ReplayDirector>(direction.script());
        director->set_view_mode(view_mode);
        rig.director = director.get();
        rig.set_mode(race::CameraMode::replay_tv);
        rig.course_length = race.run.track()->length();
        // Comes last: run() reads the field, the player's car and the track out of the built race.
        direction.restart_director(*director, run());
    }

    // Collects pointers into the race and copies nothing, so the result is valid only as long as
    // the race is. Both replay flags are set, which makes the direction treat the live race as a
    // replay being watched.
    DirectedRun run() const {
        DirectedRun directed;
        directed.field = race.run.field();
        directed.player = race.run.player_vehicle();
        directed.track = race.run.track();
        directed.replay_playing = true;
        directed.replay_view = true;
        return directed;
    }

    /// One tick of the race and one drawn frame of its direction.
    void frame(std::uint32_t pressed = 0) {
        // The player's car gets neutral inputs; the direction below then sees the race as it
        // stands after this tick.
        race.run.player_vehicle()->step(sim::ControlInputs{}, 1.0 / 60);
        const DirectedRun directed = run();
        // The pad comes first, so a button pressed in this frame already counts for the focus and
        // the camera of the same frame. Chase is the mode handed over for the driver's view.
        direction.replay_pad(pressed, directed, rig, *director, race::CameraMode::chase);
        direction.update_replay_focus(1.0 / 60, rig, *director, directed, race::CameraMode::chase);
        direction.update_camera_manager(1.0 / 60, rig, *director, directed);
        direction.update_race_camera(PadState{}, 1.0 / 60, rig, directed);
    }
};

// Runs 90 * 60 = 5400 frames, 90 seconds of race, because the broadcast chooses for itself when to
// turn to another car. The test therefore asks only that an opponent is followed at some time, not
// when or which.
TEST(ReplayDirection, TheBroadcastTurnsToTheCarsWorthWatching) {
    WatchedRace watched;
    ASSERT_NO_FATAL_FAILURE(watched.build(Settings::kBroadcast, Settings::kAuto));
    ASSERT_NE(watched.direction.script(), nullptr);
    const int opponents = watched.race.run.field()->opponents().count();
    const trov::test::LogCapture log;
    bool followed_another = false;
    for (int i = 0; i < 90 * 60; ++i) {
        watched.frame();
        // -1 stands for the player's car and 0 up to count - 1 for the opponents, so with five
        // opponents the range is -1 to 4. A value outside it would index past the field.
        ASSERT_GE(watched.direction.followed_car, -1);
        ASSERT_LT(watched.direction.followed_car, opponents);
        ASSERT_TRUE(std::isfinite(watched.rig.eye.x) && std::isfinite(watched.rig.eye.y));
        followed_another = followed_another || watched.direction.followed_car >= 0;
    }
    EXPECT_TRUE(followed_another);
    EXPECT_NE(log.text().find("Replay cameras: car "), std::string::npos);
}

// With a manual target the pad alone chooses the car: Down leaves the player's car for an
// opponent, and Up steps back to -1, the player. Which opponent comes first is left open.
TEST(ReplayDirection, AManualStepFollowsTheNextCarAndCrossSwitchesToTheDriver) {
    WatchedRace watched;
    ASSERT_NO_FATAL_FAILURE(watched.build(Settings::kTraditional, Settings::kManual));
    watched.frame(pad_bit(PadButton::Down));
    EXPECT_NE(watched.direction.followed_car, -1);
    const int followed = watched.direction.followed_car;
    watched.frame(pad_bit(PadButton::Up));
    EXPECT_EQ(watched.direction.followed_car, -1);
    EXPECT_NE(followed, -1);

    // Cross is a toggle. The first press sets driver_view and puts the rig into the chase mode
    // that frame() passes; the second returns it to the trackside camera.
    watched.frame(pad_bit(PadButton::Cross));
    EXPECT_TRUE(watched.direction.driver_view);
    EXPECT_EQ(watched.rig.mode, race::CameraMode::chase);
    watched.frame(pad_bit(PadButton::Cross));
    EXPECT_FALSE(watched.direction.driver_view);
    EXPECT_EQ(watched.rig.mode, race::CameraMode::replay_tv);
}

TEST(ReplayDirection, InAvantGardeCrossAsksForACutInstead) {
    WatchedRace watched;
    ASSERT_NO_FATAL_FAILURE(watched.build(Settings::kAvantGarde, Settings::kAuto));
    // Called directly and not through frame(), so that the two requests can be seen while they are
    // still pending. Both buttons arrive in one press, and each must leave its own request.
    watched.direction.replay_pad(pad_bit(PadButton::Cross) | pad_bit(PadButton::Up), watched.run(),
                                 watched.rig, *watched.director, race::CameraMode::chase);
    EXPECT_TRUE(watched.direction.cut_requested);
    EXPECT_EQ(watched.direction.level_step, 1);
    EXPECT_FALSE(watched.direction.driver_view);
    const float level = watched.direction.cut_clock.level;
    // A frame without buttons uses up both requests: the flag and the step return to rest, and the
    // step has moved the cut clock's level.
    watched.frame();
    EXPECT_FALSE(watched.direction.cut_requested);
    EXPECT_EQ(watched.direction.level_step, 0);
    EXPECT_NE(watched.direction.cut_clock.level, level);
    // The new level is also kept in the settings. The change is reported once: the first take
    // answers true and clears it, so the second answers false.
    EXPECT_EQ(watched.direction.settings.level, watched.direction.cut_clock.level);
    EXPECT_TRUE(watched.direction.take_settings_changed());
    EXPECT_FALSE(watched.direction.take_settings_changed());
}

// Neither the direction nor the director has a script here, so the look depends on the trackside
// post in use.
TEST(ReplayDirection, WithoutCourseShotsEachTracksidePostRollsItsOwnLook) {
    ReplayDirection direction;
    race::ReplayDirector director(nullptr);
    director.set_view_mode(race::ReplayDirector::avant_garde);
    race::CameraRig rig;
    rig.set_mode(race::CameraMode::replay_tv);
    rig.tv_camera = 3;
    direction.update_shot_filter(rig, director);
    // The key is 1000 plus the post's number: post 3 gives 1003 and post 4 gives 1004. An
    // unchanged key means that the look is already rolled.
    EXPECT_EQ(direction.shot_filter_key, 1003);
    // The state of the random generator shows whether a look was rolled. It must stay the same for
    // a second update at the same post and move on when the post changes.
    const std::uint32_t rolled = director.random().state;
    direction.update_shot_filter(rig, director);
    EXPECT_EQ(director.random().state, rolled);
    rig.tv_camera = 4;
    direction.update_shot_filter(rig, director);
    EXPECT_EQ(direction.shot_filter_key, 1004);
    EXPECT_NE(director.random().state, rolled);

    // Whether a roll turns the levels on is left to chance, so it is repeated, at most 100 times,
    // until there is a look that the change of mode below can be seen to clear.
    for (int i = 0; i < 100 && !director.look().levels_on; ++i) {
        director.roll_look(0, 0);
    }
    ASSERT_TRUE(director.look().levels_on);
    director.set_view_mode(race::ReplayDirector::broadcast);
    direction.update_shot_filter(rig, director);
    // Outside avant-garde no post's look applies: the key falls back to -2 and the rolled levels
    // are cleared.
    EXPECT_EQ(direction.shot_filter_key, -2);
    EXPECT_FALSE(director.look().levels_on);
}

// The name follows the car's label. The labels of the field it was prepared for are answered
// without allocating, in any order; another label is named when it is first asked for.
TEST(FollowedCarName, FollowsTheCarsLabel) {
    const data::CarDatabase& database = SampleRace::database();
    const std::string first = database.cars.at(0).label;
    const std::string second = database.cars.at(1).label;
    const std::string third = database.cars.at(2).label;
    const auto named = [&](const std::string& label) {
        return race::result_car_name(database, label, false);
    };
    // The two names have to differ, or the order of answers checked below would prove nothing.
    ASSERT_NE(named(first), named(second));
    FollowedCarName name;
    name.prepare(database, std::vector<std::string>{first, second, first});
    std::vector<std::string_view> shown;
    // Room for all four answers is reserved before the count is taken; otherwise push_back would
    // allocate and spoil the comparison.
    shown.reserve(4);
    const std::size_t before = allocation_count();
    // Goes over pointers, because a list of strings would copy each label and could allocate.
    for (const std::string* label : {&first, &first, &second, &first}) {
        shown.push_back(name.of(database, *label));
    }
    EXPECT_EQ(allocation_count(), before);
    // The answers are compared only after the loop, so a view handed out early must still be good
    // after other labels were asked for.
    ASSERT_EQ(shown.size(), 4u);
    EXPECT_EQ(shown[0], named(first));
    EXPECT_EQ(shown[1], named(first));
    EXPECT_EQ(shown[2], named(second));
    EXPECT_EQ(shown[3], named(first));
    // The third label was not prepared, so it is named on demand. Asking for a prepared label
    // afterwards must still give the right name.
    EXPECT_EQ(name.of(database, third), named(third));
    EXPECT_EQ(name.of(database, second), named(second));
}

TEST(FollowedCarHud, TheHudShowsTheFollowedOpponentInThePlayersPlace) {
    SampleRace race;
    ASSERT_NO_FATAL_FAILURE(
        race.build(SampleRace::launch("course=crestpark,event=ANST0001,laps=1,auto=1")));
    race.run_to_finish(30);
    const race::RaceField& field = *race.run.field();
    const std::vector<double> laps = {61.5};
    race::HudData player;
    // The speed of 1 and rank of 6 are markers: they survive where the HUD keeps the player's
    // values and vanish where the followed car's replace them.
    player.speed_kmh = 1;
    player.rank = 6;

    race::HudData hud = player;
    // Car -1 is the player, so speed and rank stay as they were, while the last lap is still taken
    // from the lap times given.
    followed_car_hud(hud, {.field = &field, .car = -1, .fraction = 1, .lap_times = &laps});
    EXPECT_EQ(hud.speed_kmh, 1);
    EXPECT_EQ(hud.rank, 6);
    EXPECT_EQ(hud.last_lap, 61.5);
    EXPECT_GE(hud.total_time, 0);

    // Every opponent's trip counts up with the run, as the player's odometer does.
    ASSERT_EQ(race.run.tally().opponent_trip().size(),
              static_cast<std::size_t>(field.opponents().count()));
    for (const double trip : race.run.tally().opponent_trip()) {
        EXPECT_GT(trip, 0.2 * race.run.tally().odometer());
    }

    const int car = 2;
    hud = player;
    followed_car_hud(hud, {.field = &field,
                           .car = car,
                           .fraction = 1,
                           .lap_times = &laps,
                           .name = "Rival",
                           .top_speed_kmh = 212,
                           .trip_m = race.run.tally().opponent_trip()[car]});
    EXPECT_FLOAT_EQ(hud.top_speed_kmh, 212);
    EXPECT_DOUBLE_EQ(hud.trip_m, race.run.tally().opponent_trip()[car]);
    const std::vector<race::RaceField::Standing> standings = field.standings();
    const auto place = std::find_if(standings.begin(), standings.end(),
                                    [&](const auto& standing) { return standing.car == car; });
    // Rank is the place in the standings counted from one: the car at index 0 is first.
    EXPECT_EQ(hud.rank, place - standings.begin() + 1);
    // The HUD shows the size of the speed, so a car rolling backwards still reads as positive.
    EXPECT_FLOAT_EQ(hud.speed_kmh, std::abs(field.opponents().state(car).speed_kmh));
    EXPECT_FLOAT_EQ(hud.x, field.opponents().state(car).position.x);
    // A car that has not started its first lap shows 0. Once started it shows the lap it is on:
    // with no lap completed that is 1, with one completed 2.
    EXPECT_EQ(hud.lap, field.car_laps(car).started ? field.car_laps(car).laps + 1 : 0);
    EXPECT_EQ(hud.car_name, "Rival");
    // The player takes the place of the followed car among the others, at the end of the list, so
    // with five opponents there are still five entries.
    ASSERT_EQ(hud.others.size(), static_cast<std::size_t>(field.opponents().count()));
    EXPECT_FLOAT_EQ(hud.others.back().x, field.player().state().position.x);
}

// Each value differs from the neutral ones (0, 1, 0.5 and 1), so a result shows whether it came
// from the lens.
ReplayLens graded_lens() {
    ReplayLens lens;
    lens.active = true;
    lens.grade = true;
    lens.black = 0.2f;
    lens.white = 0.9f;
    lens.curve = {0.4f, 0.5f, 0.6f};
    lens.saturation = 0.7f;
    return lens;
}

// In a replay the shot decides whether there is a grade at all, and the lens only fills in what
// the shot leaves unset. Outside a replay the shot's look is ignored and the lens alone counts.
TEST(PictureLook, TheShotsLookWinsInAReplayAndTheLensOutsideOne) {
    race::ShotLook plain;
    race::ShotLook levels;
    levels.levels_on = true;
    levels.black = 0.1f;
    levels.white = 0.8f;
    race::ShotLook filter;
    filter.filter_on = true;
    filter.filter = {0.6f, 0.5f, 0.4f};
    filter.saturation = 0.3f;
    const ReplayLens lens = graded_lens();
    const ReplayLens no_lens;
    struct Case {
        const char* name;
        const race::ShotLook& look;
        const ReplayLens& lens;
        bool replay_view;
        bool on;
        float black, white, red, saturation;
    };
    // In the third case the shot sets levels but no filter: black 0.1 and white 0.8 are the
    // shot's, while red 0.4 and saturation 0.7 come from the lens. The first case stays off
    // although its lens is graded, because the shot is plain.
    const Case cases[] = {
        {"plain shot in a replay", plain, lens, true, false, 0, 1, 0.5f, 1},
        {"levels, no lens", levels, no_lens, true, true, 0.1f, 0.8f, 0.5f, 1},
        {"levels over the lens's colour", levels, lens, true, true, 0.1f, 0.8f, 0.4f, 0.7f},
        {"filter over the lens's levels", filter, lens, true, true, 0.2f, 0.9f, 0.6f, 0.3f},
        {"live run, graded lens", levels, lens, false, true, 0.2f, 0.9f, 0.4f, 0.7f},
        {"live run, no lens", levels, no_lens, false, false, 0, 1, 0.5f, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const render::DrawOptions::PostGrade grade = picture_grade(c.look, c.lens, c.replay_view);
        EXPECT_EQ(grade.on, c.on);
        EXPECT_FLOAT_EQ(grade.black, c.black);
        EXPECT_FLOAT_EQ(grade.white, c.white);
        EXPECT_FLOAT_EQ(grade.curve.x, c.red);
        EXPECT_FLOAT_EQ(grade.saturation, c.saturation);
    }
    // An active lens does not grade by itself; its grade flag has to be set too.
    ReplayLens ungraded = lens;
    ungraded.grade = false;
    EXPECT_FALSE(picture_grade(levels, ungraded, false).on);
}

TEST(PictureLook, TheLensFocusesOnlyReplaysAndNoNearerThanItsLimit) {
    ReplayLens lens;
    lens.active = true;
    lens.dof = true;
    lens.f_number = 2.8f;
    lens.focal_mm = 85;
    lens.min_focus = 6;
    lens.far_limit = 400;
    render::DrawOptions::DepthOfField dof = replay_depth_of_field(lens, true, {}, 2.5f);
    EXPECT_TRUE(dof.on);
    EXPECT_FALSE(dof.low);
    EXPECT_FLOAT_EQ(dof.f_number, 2.8f);
    EXPECT_FLOAT_EQ(dof.focal_mm, 85);
    // The focus distance is raised to the lens's limit: 2.5 becomes 6, while 30, checked below, is
    // beyond the limit and stays 30.
    EXPECT_FLOAT_EQ(dof.focus, 6);
    EXPECT_FLOAT_EQ(dof.far_limit, 400);
    EXPECT_FLOAT_EQ(replay_depth_of_field(lens, true, {}, 30).focus, 30);
    // The options change one thing each: standard keeps the effect but asks for its low form, and
    // off removes it even in a replay.
    EXPECT_TRUE(replay_depth_of_field(lens, true, {.standard = true}, 30).low);
    EXPECT_FALSE(replay_depth_of_field(lens, true, {.off = true}, 30).on);
    EXPECT_FALSE(replay_depth_of_field(lens, false, {}, 30).on);
    lens.active = false;
    EXPECT_FALSE(replay_dof_on(lens, true, {}));
}

TEST(PictureLook, ADissolveFadesByTheCubeOfItsLevelInStepsOf128) {
    EXPECT_FLOAT_EQ(dissolve_weight(1), 1);
    EXPECT_FLOAT_EQ(dissolve_weight(0.5f), 16.0f / 128);
    EXPECT_FLOAT_EQ(dissolve_weight(0.1f), 0);
    EXPECT_FLOAT_EQ(blend_weight(0.8f), 102.0f / 128);
}

}  // namespace
}  // namespace trov::race_screen
