/*
 * Checks how the replay director picks, holds and leaves its shots. The tests build a script of
 * roadside cameras, move a car along it at 60 steps a second and look at the shot that update()
 * returns each time. The director carries its current shot, its aim and its lap seam from one call
 * to the next, so the order of the calls matters. The later tests take the lap seam, the table of
 * procedural shots and the clocks on their own.
 */
#include <gtest/gtest.h>

#include <set>

#include "core/maths/random.h"
#include "race/camera/direction/cut_clock.h"
#include "race/camera/direction/shot_look.h"
#include "race/camera/director/lap_seam.h"
#include "race/camera/director/replay_director.h"

namespace trov::race {
namespace {

constexpr float kLap = 300;

/// A lap of 300 m along the x axis, with a car-aimed post every 50 m in each of three variants.
ZvrcScript posts() {
    // The script runs over four laps' length, one variant after another: variant 0 starts at 0 m,
    // variant 1 at 300 m, and so on.
    ZvrcScript script{.lap_length = kLap, .span = 4 * kLap};
    for (int v = 0; v < 4; ++v) {
        for (int n = 0; n < 6; ++n) {
            const float start = v * kLap + 50.0f * n;
            // Posts change sides along the lap and each variant stands 3 m further over: post 0 is
            // at -12 in variant 0 and at -9 in variant 1. Shots of the same stretch can thus be
            // told apart.
            const float side = (n % 2 ? 12.0f : -12.0f) + 3.0f * v;
            // start and end count through the whole span, but the eye's x is a place on the lap,
            // so it leaves the variant out.
            script.shots.push_back({.flags = 0x4,
                                    .start = start,
                                    .end = start + 50,
                                    .zoom = {{{0.0f, 2.0f}}},
                                    .eye_x = {{{0.0f, 50.0f * n + 25}}},
                                    .eye_y = {{{0.0f, 5.0f}}},
                                    .eye_z = {{{0.0f, side}}}});
        }
    }
    return script;
}

// What a drive showed: each shot as it came on and, beside it, how far the shot before it had run.
// Entry i of progress_at_cut therefore belongs to shots[i - 1], and entry 0 to no shot at all.
struct Drive {
    std::vector<int> shots;
    std::vector<float> progress_at_cut;
    bool always_valid = true;
};

/// Follows a car at 30 m/s for `seconds`, as the camera rig would.
Drive drive(ReplayDirector& director, float seconds) {
    Drive result;
    // A start value that is no shot's number makes the first tick count as a change.
    int last = -2;
    float last_progress = 0;
    for (int tick = 0; tick < seconds * 60; ++tick) {
        // 30 m/s at 60 ticks a second is half a metre a tick. At tick 600 the car has gone 300 m,
        // which makes lap 2 and distance 0 in the same tick.
        const float travelled = 0.5f * tick;
        const int lap = 1 + static_cast<int>(travelled / kLap);
        const float distance = std::fmod(travelled, kLap);
        const ReplayDirector::Shot shot =
            director.update(distance, lap, {distance, 0, 0}, 1.0 / 60, nullptr);
        result.always_valid = result.always_valid && shot.valid;
        if (shot.shot != last) {
            result.shots.push_back(shot.shot);
            result.progress_at_cut.push_back(last_progress);
            last = shot.shot;
        }
        // Read after the update, so at the next cut it still holds the last progress of the shot
        // that was left.
        last_progress = director.current_shot().progress();
    }
    return result;
}

TEST(ReplayDirector, CutsBetweenTheCoursesShots) {
    const ZvrcScript script = posts();
    ReplayDirector director(&script);
    // Forty seconds are 1200 m, or four laps, and pass 24 windows of 50 m.
    const Drive result = drive(director, 40);
    EXPECT_TRUE(result.always_valid);
    const std::set<int> distinct(result.shots.begin(), result.shots.end());
    EXPECT_GE(distinct.size(), 10u);
    // The traditional direction only leaves a shot that has run out.
    for (std::size_t i = 2; i < result.progress_at_cut.size(); ++i) {
        EXPECT_GE(result.progress_at_cut[i], 0.95f) << "cut " << i;
    }
}

TEST(ReplayDirector, ShotsAimAtTheCar) {
    const ZvrcScript script = posts();
    ReplayDirector director(&script);
    for (int tick = 0; tick < 600; ++tick) {
        const float x = 0.5f * tick;
        const ReplayDirector::Shot shot = director.update(x, 1, {x, 0, 0}, 1.0 / 60, nullptr);
        const Vec3 to_car = normalize(Vec3{x, 0.4f, 0} - shot.eye);
        const Vec3 aim = normalize(shot.look - shot.eye);
        // The car has to lie within the field of view's angle of the aim. A smaller angle has a
        // larger cosine, hence the "greater than".
        EXPECT_GT(dot(to_car, aim), std::cos(shot.fov)) << "tick " << tick;
    }
}

TEST(ReplayDirector, AShotOfAnotherCarDoesNotSwingOverFromTheLastOne) {
    const ZvrcScript script = posts();
    ReplayDirector director(&script);
    EXPECT_FALSE(director.aim().last_target_valid);
    for (int tick = 0; tick < 120; ++tick) {
        const float x = 0.5f * tick;
        director.update(x, 1, {x, 0, 0}, 1.0 / 60, nullptr);
    }
    EXPECT_TRUE(director.aim().last_target_valid);

    // The race screen turns the camera to a car 140 m further on.
    director.target_set(true);
    // The drive stopped at 59.5 m and the next update is at 200 m. A filter that went on from the
    // old car would sweep over those 140 m, so the new shot must start from rest.
    director.car_changed(0, true);
    const int before = director.current_shot().number();
    const ReplayDirector::Shot shot = director.update(200, 1, {200, 0, 0}, 1.0 / 60, nullptr);
    ASSERT_NE(director.current_shot().number(), before);
    EXPECT_EQ(director.aim().yaw_filter.rate, 0) << "the new shot starts on the new car, still";
    EXPECT_GT(dot(normalize(Vec3{200, 0.4f, 0} - shot.eye), normalize(shot.look - shot.eye)), 0.99f)
        << "framed a little low";

    director.set_view_mode(ReplayDirector::avant_garde);
    ASSERT_TRUE(director.avant_garde_cut({{.distance = 60, .lap = 1, .speed = 30}}, 0, false, 1, 1,
                                         false, 3));
    EXPECT_FALSE(director.aim().last_target_valid);
    // Updating gives the aim a target again, so that the check after setup() sees what setup()
    // itself has cleared.
    director.update(60, 1, {60, 0, 0}, 1.0 / 60, nullptr);
    director.setup(GameRandom{}.state);
    EXPECT_FALSE(director.aim().last_target_valid);
}

TEST(ReplayDirector, WithoutAScriptThereIsNoShot) {
    ReplayDirector director(nullptr);
    EXPECT_FALSE(director.update(10, 1, {}, 1.0 / 60, nullptr).valid);
    // A script without shots has to behave like a null one, in both view modes.
    ZvrcScript empty;
    ReplayDirector none(&empty);
    none.set_view_mode(ReplayDirector::avant_garde);
    EXPECT_FALSE(none.update(10, 1, {}, 1.0 / 60, nullptr).valid);
    EXPECT_FALSE(
        none.avant_garde_cut({{.distance = 10, .lap = 1, .speed = 30}}, 0, false, 4, 1, false, 5));
}

TEST(ReplayDirector, AvantGardeCutsToFreeShotsOrProceduralOnes) {
    const ZvrcScript script = posts();
    ReplayDirector director(&script);
    director.set_view_mode(ReplayDirector::avant_garde);
    const std::vector<ReplayDirector::FieldCar> cars = {
        {.distance = 60, .lap = 1, .speed = 30, .mounts = 5},
        {.distance = 170, .lap = 1, .speed = 30}};
    std::set<int> kinds;
    for (int i = 0; i < 40; ++i) {
        const int before = director.cut_count();
        // Both the held flag and the last argument change from cut to cut, so that the forty cuts
        // do not all follow one path.
        const auto cut = director.avant_garde_cut(cars, 0, i % 2 == 1, 1.0f, 1, false, i);
        // This has to stop the test on failure, because the car index is read from the cut below.
        ASSERT_TRUE(cut);
        EXPECT_EQ(director.cut_count(), before + 1);
        kinds.insert(director.procedural().kind);
        // The update follows the car that the cut chose, not the one that was asked for.
        const ReplayDirector::Shot shot = director.update(
            cars[cut->car].distance, 1, {cars[cut->car].distance, 0, 0}, 1.0 / 60, nullptr);
        EXPECT_TRUE(shot.valid);
    }
    EXPECT_TRUE(kinds.contains(ProceduralShot::kNone)) << "some cuts go to script shots";
    // One of these is kNone, so at least two procedural kinds came up as well.
    EXPECT_GE(kinds.size(), 3u);
}

// Steps of one car round a 300 m lap, where its lap counter and its distance along the lap turn
// over a step apart at the line.
TEST(ReplayDirector, TheSeamKeepsTheLapThatGoesWithTheDistance) {
    struct Step {
        float distance;
        int lap;
        int filmed;
    };
    // Half a lap, 150 m, is the measure. At 290 m the counter already says 2 but the distance has
    // not fallen back, so lap 1 stays. At 5 m the distance has dropped by 285, so lap 2 begins
    // though the counter still says 1.
    const Step steps[] = {
        {200, 1, 1}, {290, 2, 1},  // the counter turns before the distance: still lap 1
        {5, 1, 2},                 // the distance turns before the counter: already lap 2
        {10, 1, 2},  {20, 2, 2},  {295, 2, 2}, {3, 3, 3},
    };
    // One seam serves all the steps, since each answer depends on the step before it.
    LapSeam seam;
    for (const Step& step : steps) {
        EXPECT_EQ(seam.lap(step.distance, step.lap, kLap / 2), step.filmed)
            << step.distance << " m in lap " << step.lap;
    }
    ASSERT_EQ(seam.lap(290, 3, kLap / 2), 3);
    // Without this, 295 m in lap 4 after 290 m in lap 3 would look like a counter that turned
    // early, as in the second step, and the answer would stay 3.
    seam.forget();
    EXPECT_EQ(seam.lap(295, 4, kLap / 2), 4) << "a forgotten seam takes the lap as it stands";
    EXPECT_EQ(seam.lap(5, 4, 0), 4) << "so does a script without a lap length";
}

TEST(ReplayDirector, ProceduralKindsFollowTheirTables) {
    EXPECT_EQ(procedural_kind(0.01f, 1, true), 4) << "a held cut rides the car";
    // The second argument changes the table: at 5, kind 4 is seen at 0.86, while at 1 it is
    // already there at 0.7.
    EXPECT_EQ(procedural_kind(0.1f, 5, false), 0);
    EXPECT_EQ(procedural_kind(0.86f, 5, false), 4);
    EXPECT_EQ(procedural_kind(0.7f, 1, false), 4);
    EXPECT_EQ(procedural_kind(0.2f, 1, false), 1);
}

TEST(ReplayDirector, ClocksAndLooks) {
    DissolveClock dissolve;
    // A dissolve of a single frame has nothing to fade over, so it is finished at once.
    dissolve.start(1.0f / 60);
    EXPECT_EQ(dissolve.value, 0);
    dissolve.start(0.5f);
    dissolve.just_started = false;
    dissolve.step();
    // Half a second is 30 frames, and one step takes off two of them.
    EXPECT_NEAR(dissolve.value, 1 - 2.0f / 30, 1e-6f);

    ShotLook look{.trail_on = true, .trail = 1.5f};
    // The trail's weight is capped, so a setting of 1.5 still lets some of the new picture
    // through.
    EXPECT_EQ(look.trail_weight(), 0.8f);

    CutClock clock;
    clock.setup(0.5f, 0);
    GameRandom rng;
    int requests = 0;
    // Requests come at frames 60 and 181; the next would be at 302, just past the end of the loop.
    for (int i = 0; i < 300; ++i) {
        clock.update_request(nullptr, ReplayDirector::avant_garde, false, rng);
        requests += clock.request == CutClock::timer;
    }
    EXPECT_EQ(requests, 2) << "a cut after 60 frames, then every 121";
    EXPECT_EQ(clock.update_shot_length(nullptr, ReplayDirector::avant_garde),
              static_cast<float>(clock.frames) / 60);
    // The second call with the same argument has to be false, so that one point in the music makes
    // one cut.
    EXPECT_TRUE(clock.step_music_cuts(1));
    EXPECT_FALSE(clock.step_music_cuts(1));
}

}  // namespace
}  // namespace trov::race
