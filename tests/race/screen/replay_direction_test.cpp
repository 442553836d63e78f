#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "pad/pad_state.h"
#include "race/screen/replays/followed_car_hud.h"
#include "race/screen/replays/replay_direction.h"
#include "race/screen/replays/shot_grade.h"
#include "race/track/race_track.h"
#include "tests/race/screen/sample_race.h"
#include "tests/support/log_capture.h"

namespace trov::race_screen {
namespace {

using test::SampleRace;
using Settings = race::ReplaySettings;

/// A race of six cars on the sample course, watched through the replay camera.
struct WatchedRace {
    SampleRace race;
    ReplayDirection direction;
    std::unique_ptr<race::ReplayDirector> director;
    race::CameraRig rig;

    void build(int view_mode, int target) {
        ASSERT_NO_FATAL_FAILURE(
            race.build(SampleRace::launch("course=crestpark,event=ANST0001,laps=2,auto=1")));
        direction.load_script(*race.course);
        direction.settings.mode = view_mode;
        direction.settings.targets[static_cast<std::size_t>(view_mode)] = target;
        director = std::make_unique<race::ReplayDirector>(direction.script());
        director->set_view_mode(view_mode);
        rig.director = director.get();
        rig.set_mode(race::CameraMode::replay_tv);
        rig.course_length = race.run.track->length();
        direction.restart_director(*director, run());
    }

    DirectedRun run() const {
        DirectedRun directed;
        directed.field = race.run.field.get();
        directed.player = race.run.player_vehicle;
        directed.track = race.run.track.get();
        directed.replay_playing = true;
        directed.replay_view = true;
        return directed;
    }

    /// One tick of the race and one drawn frame of its direction.
    void frame(std::uint32_t pressed = 0) {
        race.run.player_vehicle->step(sim::ControlInputs{}, 1.0 / 60);
        const DirectedRun directed = run();
        direction.replay_pad(pressed, directed, rig, *director, race::CameraMode::chase);
        direction.update_replay_focus(1.0 / 60, rig, *director, directed, race::CameraMode::chase);
        direction.update_camera_manager(1.0 / 60, rig, *director, directed);
        direction.update_race_camera(PadState{}, 1.0 / 60, rig, directed);
    }
};

TEST(ReplayDirection, TheBroadcastTurnsToTheCarsWorthWatching) {
    WatchedRace watched;
    ASSERT_NO_FATAL_FAILURE(watched.build(Settings::kBroadcast, Settings::kAuto));
    ASSERT_NE(watched.direction.script(), nullptr);
    const int opponents = watched.race.run.field->opponents();
    const trov::test::LogCapture log;
    bool followed_another = false;
    for (int i = 0; i < 90 * 60; ++i) {
        watched.frame();
        ASSERT_GE(watched.direction.followed_car, -1);
        ASSERT_LT(watched.direction.followed_car, opponents);
        ASSERT_TRUE(std::isfinite(watched.rig.eye.x) && std::isfinite(watched.rig.eye.y));
        followed_another = followed_another || watched.direction.followed_car >= 0;
    }
    EXPECT_TRUE(followed_another);
    EXPECT_NE(log.text().find("Replay cameras: car "), std::string::npos);
}

TEST(ReplayDirection, AManualStepFollowsTheNextCarAndCrossSwitchesToTheDriver) {
    WatchedRace watched;
    ASSERT_NO_FATAL_FAILURE(watched.build(Settings::kTraditional, Settings::kManual));
    watched.frame(pad_bit(PadButton::Down));
    EXPECT_NE(watched.direction.followed_car, -1);
    const int followed = watched.direction.followed_car;
    watched.frame(pad_bit(PadButton::Up));
    EXPECT_EQ(watched.direction.followed_car, -1);
    EXPECT_NE(followed, -1);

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
    watched.direction.replay_pad(pad_bit(PadButton::Cross) | pad_bit(PadButton::Up), watched.run(),
                                 watched.rig, *watched.director, race::CameraMode::chase);
    EXPECT_TRUE(watched.direction.cut_requested);
    EXPECT_EQ(watched.direction.level_step, 1);
    EXPECT_FALSE(watched.direction.driver_view);
    const float level = watched.direction.cut_clock.level;
    watched.frame();
    EXPECT_FALSE(watched.direction.cut_requested);
    EXPECT_EQ(watched.direction.level_step, 0);
    EXPECT_NE(watched.direction.cut_clock.level, level);
    EXPECT_EQ(watched.direction.settings.level, watched.direction.cut_clock.level);
    EXPECT_TRUE(watched.direction.take_settings_changed());
    EXPECT_FALSE(watched.direction.take_settings_changed());
}

TEST(ReplayDirection, WithoutCourseShotsEachTracksidePostRollsItsOwnLook) {
    ReplayDirection direction;
    race::ReplayDirector director(nullptr);
    director.set_view_mode(race::ReplayDirector::avant_garde);
    race::CameraRig rig;
    rig.set_mode(race::CameraMode::replay_tv);
    rig.tv_camera = 3;
    direction.update_shot_filter(rig, director);
    EXPECT_EQ(direction.shot_filter_key, 1003);
    const std::uint32_t rolled = director.rng.state;
    direction.update_shot_filter(rig, director);
    EXPECT_EQ(director.rng.state, rolled);
    rig.tv_camera = 4;
    direction.update_shot_filter(rig, director);
    EXPECT_EQ(direction.shot_filter_key, 1004);
    EXPECT_NE(director.rng.state, rolled);

    director.look.levels_on = true;
    director.set_view_mode(race::ReplayDirector::broadcast);
    direction.update_shot_filter(rig, director);
    EXPECT_EQ(direction.shot_filter_key, -2);
    EXPECT_FALSE(director.look.levels_on);
}

TEST(FollowedCarHud, TheHudShowsTheFollowedOpponentInThePlayersPlace) {
    SampleRace race;
    ASSERT_NO_FATAL_FAILURE(
        race.build(SampleRace::launch("course=crestpark,event=ANST0001,laps=1,auto=1")));
    race.run_to_finish(30);
    const race::RaceField& field = *race.run.field;
    const std::vector<double> laps = {61.5};
    race::HudData player;
    player.speed_kmh = 1;
    player.rank = 6;

    race::HudData hud = player;
    followed_car_hud(hud, {.field = &field, .car = -1, .fraction = 1, .lap_times = &laps});
    EXPECT_EQ(hud.speed_kmh, 1);
    EXPECT_EQ(hud.rank, 6);
    EXPECT_EQ(hud.last_lap, 61.5);
    EXPECT_GE(hud.total_time, 0);

    const int car = 2;
    hud = player;
    followed_car_hud(
        hud, {.field = &field, .car = car, .fraction = 1, .lap_times = &laps, .name = "Rival"});
    const std::vector<race::RaceField::Standing> standings = field.standings();
    const auto place = std::find_if(standings.begin(), standings.end(),
                                    [&](const auto& standing) { return standing.car == car; });
    EXPECT_EQ(hud.rank, place - standings.begin() + 1);
    EXPECT_FLOAT_EQ(hud.speed_kmh, std::abs(field.opponent_state(car).speed_kmh));
    EXPECT_FLOAT_EQ(hud.x, field.opponent_state(car).position.x);
    EXPECT_EQ(hud.lap, field.car_laps(car).started ? field.car_laps(car).laps + 1 : 0);
    EXPECT_EQ(hud.car_name, "Rival");
    ASSERT_EQ(hud.others.size(), static_cast<std::size_t>(field.opponents()));
    EXPECT_FLOAT_EQ(hud.others.back().x, field.player().state().position.x);
}

TEST(ShotGrade, OnlyAReplayShowsTheShotsLook) {
    race::ShotLook look;
    EXPECT_FALSE(shot_grade(look, true).on);
    look.levels_on = true;
    look.black = 0.1f;
    look.white = 0.8f;
    EXPECT_FALSE(shot_grade(look, false).on);
    render::DrawOptions::PostGrade grade = shot_grade(look, true);
    EXPECT_TRUE(grade.on);
    EXPECT_FLOAT_EQ(grade.black, 0.1f);
    EXPECT_FLOAT_EQ(grade.saturation, 1);
    EXPECT_FLOAT_EQ(grade.curve.x, 0.5f);
    look.levels_on = false;
    look.filter_on = true;
    look.filter = {0.6f, 0.5f, 0.4f};
    look.saturation = 0.3f;
    grade = shot_grade(look, true);
    EXPECT_FLOAT_EQ(grade.black, 0);
    EXPECT_FLOAT_EQ(grade.white, 1);
    EXPECT_FLOAT_EQ(grade.curve.x, 0.6f);
    EXPECT_FLOAT_EQ(grade.saturation, 0.3f);
}

}  // namespace
}  // namespace trov::race_screen
