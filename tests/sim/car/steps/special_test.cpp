/*
 * Checks the special parts a car can carry: how a label's hash picks the part, how the pod changes
 * mood, bobs and sits down, and how the wing follows the speed. The pod and wing tests take a
 * bench car, give it a kind and then a state or a speed, step it tick by tick and read the outcome
 * from the look or from the pod's stored state. That state stays in the car between ticks, so the
 * order of hits and steps counts, and table rows that must not affect each other start from a
 * fresh car.
 */
#include <algorithm>
#include <cstring>
#include <string>
#include <tuple>

#include "disc/db/id_hash.h"
#include "sim/car/special/look.h"
#include "sim/car/special/pod.h"
#include "sim/car/special/wing.h"
#include "sim/car/special_state.h"
#include "sim/car/tables/special_kind.h"
#include "sim/program/program_data.h"
#include "tests/sim/car/steps/bench_car.h"

namespace trov::sim::exact {
namespace {

Car special_car(SpecialKind kind, Program program = Program::vexlin3) {
    Car car = bench_car(program);
    car.p.special = kind;
    return car;
}

TEST(SpecialKind, LaterProgramsKnowMoreLabels) {
    ProgramData program;
    EXPECT_EQ(special_kind(program, db::id_hash("")), kSpecialNone);
    auto& labels = program.tables[ProgramData::Table::special_labels].bytes;
    labels.resize(128);
    // Six bytes are copied without a terminator: the zeros that resize put in the table end the
    // label.
    std::memcpy(&labels[32], "bubble", 6);
    std::memcpy(&labels[88], "swift", 5);
    // The table stays the same for both programs and the behaviour alone changes, so the earlier
    // one passes over "swift" although its bytes are there.
    for (const auto& [release, swift] :
         {std::pair{Program::vexlin2, kSpecialNone}, {Program::vexlin3, kSpecialWingGradual}}) {
        program.behaviour = Behaviour::of(release);
        EXPECT_EQ(special_kind(program, db::id_hash("bubble")), kSpecialPod);
        EXPECT_EQ(special_kind(program, db::id_hash("swift")), swift);
        EXPECT_EQ(special_kind(program, db::id_hash("")), kSpecialNone);
    }
}

// A label runs to its first zero byte, for thirty-two bytes at most and never past the table's
// end: the last slot of a table without a zero holds the twenty-four bytes left.
TEST(SpecialKind, ALabelIsReadForThirtyTwoBytesAtMost) {
    ProgramData program;
    program.behaviour = Behaviour::of(Program::vexlin3);
    auto& labels = program.tables[ProgramData::Table::special_labels].bytes;
    labels.assign(128, 'x');
    // The pod's slot at byte 32 also reads as thirty-two x's here, so this holds the wing's slot
    // to win where both match.
    EXPECT_EQ(special_kind(program, db::id_hash(std::string(32, 'x'))), kSpecialWingGradual);
    // Twenty-four bytes are left from byte 104 of 128, so the wide wing's slot starts there,
    // sixteen bytes after the one that held "swift".
    EXPECT_EQ(special_kind(program, db::id_hash(std::string(24, 'x'))), kSpecialWingWide);
    EXPECT_EQ(special_kind(program, db::id_hash(std::string(33, 'x'))), kSpecialNone);
}

TEST(Pod, AMoodRunsOutUnlessItIsHeldForGood) {
    MoodTables tables;
    tables.hold[kMoodHitWall] = 60;
    tables.face[kMoodHitWall] = 3;
    tables.motion[kMoodHitWall] = 255;
    Car car = special_car(kSpecialPod);
    // Works on the one car by reference, so runs add up: 59 ticks and then 40 make 99.
    const auto run = [&](int steps) {
        for (int i = 0; i < steps; ++i) {
            mood_step(car, tables, 0, false);
        }
        return special_look(car, tables);
    };

    hit_mood(car, tables, 0, 0);
    // A hit on part 5 would pull the side face on a fresh pod, but the wall's mood is still held
    // and must not give way.
    hit_mood(car, tables, 1, 5);
    // One tick of the sixty is left, so the mood still shows.
    SpecialLook look = run(59);
    EXPECT_EQ(look.look_mood, kMoodHitWall);
    EXPECT_EQ(look.face_shown, 3);
    EXPECT_FLOAT_EQ(look.lift, 1);
    // Well past the hold, which leaves the old face time to fade and the lift time to come back
    // from 1 to its resting half.
    look = run(40);
    EXPECT_EQ(look.look_mood, kMoodNeutral);
    EXPECT_FLOAT_EQ(look.lift, 0.5f);

    // A mood held for good neither counts down nor yields to a hit.
    set_mood(car, tables, kMoodSad, kMoodForGood);
    hit_mood(car, tables, 0, 0);
    EXPECT_EQ(run(600).look_mood, kMoodSad);
}

// Builds a pod in a given state at a given number of ticks a second. Fields the caller doesn't
// name take their defaults.
Car pod_in(PodState state, std::uint32_t steps = 60) {
    Car car = special_car(kSpecialPod);
    car.behaviour.steps = steps;
    set_special_state(car, state);
    return car;
}

// Returns a copy: changing it leaves the car as it was.
PodState pod_of(const Car& car) {
    return special_state<PodState>(car);
}

// A mood held for a tick more falls back once its face has settled; the old face then fades out
// over the long fade's last twelve ticks and the blank face shows whole at once.
TEST(Pod, AMoodFallsBackOnceItsFaceHasSettled) {
    MoodTables tables;
    tables.face[kMoodHitWall] = 3;
    tables.hold[kMoodNeutral] = 200;
    Car car = pod_in({.mood = kMoodHitWall, .mood_hold = 1, .face_timer = 0});
    mood_step(car, tables, 0, false);
    // Just the low four bits are compared, so anything kept above them doesn't matter here.
    EXPECT_EQ(pod_of(car).mood & 0xF, kMoodNeutral);
    EXPECT_EQ(pod_of(car).mood_hold, 200);
    // Starts at 2 because the step that changed the mood was the first of the twelve. Tick 2 shows
    // the old face at 10/12, tick 11 at 1/12, and tick 12 the blank one at 1.
    for (int tick = 2; tick <= 12; ++tick) {
        mood_step(car, tables, 0, false);
        const SpecialLook look = special_look(car, tables);
        EXPECT_EQ(look.face_shown, tick < 12 ? 3 : 0) << tick;
        EXPECT_FLOAT_EQ(look.face_blend, tick < 12 ? (12 - tick) / 12.0f : 1) << tick;
    }

    // A mood whose face has not settled yet is held on.
    car = pod_in({.mood = kMoodHitWall, .mood_hold = 1, .face_timer = 1});
    mood_step(car, tables, 0, false);
    EXPECT_EQ(pod_of(car).mood & 0xF, kMoodHitWall);
}

// A face that has settled stays whole: its timer stops at nought.
TEST(Pod, ASettledFaceStaysWhole) {
    MoodTables tables;
    tables.face[kMoodNeutral] = 2;
    Car car = pod_in({.mood = kMoodNeutral, .mood_hold = kMoodForGood});
    for (int tick = 0; tick < 3; ++tick) {
        mood_step(car, tables, 0, false);
    }
    EXPECT_EQ(pod_of(car).face_timer, 0);
    EXPECT_FLOAT_EQ(special_look(car, tables).face_blend, 1);
}

TEST(Pod, EachPartOfTheBodyHitPullsItsOwnFace) {
    MoodTables tables;
    tables.hold.fill(40);
    const struct {
        int part;
        Mood mood;
        bool heavy;
    } cases[] = {
        {1, kMoodHitRear, false}, {2, kMoodHitRear, false}, {3, kMoodHitFront, false},
        {5, kMoodHitSide, false}, {6, kMoodHitSide, false}, {7, kMoodHitFront, false},
        {8, kMoodHitRear, true},  {10, kMoodHitRear, true}, {11, kMoodHitFront, true},
        {12, kMoodHitSide, true}, {14, kMoodHitSide, true}, {15, kMoodHitFront, true},
    };
    for (const std::uint32_t steps : {60u, 50u}) {
        for (const auto& c : cases) {
            // Each case needs a fresh pod, since a mood still held would turn the next hit away.
            Car car = pod_in({}, steps);
            hit_mood(car, tables, 1, c.part);
            EXPECT_EQ(pod_of(car).mood & 0xF, c.mood) << c.part;
            // Parts from 8 up hold for three and a half seconds at either rate: 3.5 x 60 = 210,
            // 3.5 x 50 = 175. The lighter ones take the table's 40 ticks unscaled.
            const int heavy = steps == 60 ? 210 : 175;
            EXPECT_EQ(pod_of(car).mood_hold, c.heavy ? heavy : 40) << c.part << " " << steps;
        }
    }
}

TEST(Pod, DuelsOnlyWithARivalSideBySide) {
    for (const auto& [rival, mood] : {std::pair{5, kMoodDuelling}, {4, kMoodNeutral}}) {
        Car car = pod_in({});
        mood_step(car, {}, rival, false);
        EXPECT_EQ(pod_of(car).mood & 0xF, mood) << rival;
    }
}

// The wave moves one unit a tick and peaks at a quarter of its period: for 48 it is 12 at phase
// 12, back to 0 at 24, -12 at 36 and -1 at 47, ready to start again from 0.
TEST(Pod, BobsOnATriangularWave) {
    const struct {
        int phase, period, wave;
    } cases[] = {{0, 48, 0},    {12, 48, 12}, {13, 48, 11}, {24, 48, 0},   {36, 48, -12},
                 {37, 48, -11}, {47, 48, -1}, {10, 40, 10}, {30, 40, -10}, {39, 40, -1}};
    for (const auto& c : cases) {
        EXPECT_EQ(bob_wave(c.phase, c.period), c.wave) << c.phase << " of " << c.period;
    }
}

// A bobbing mood runs its wave round in two seconds at either rate, and a rising one lifts the
// body by half a second's ticks.
TEST(Pod, BobsAndRisesByTheRacesRate) {
    MoodTables tables;
    // Motion 2 bobs and motion 1 rises, as the two loops below show.
    tables.motion[kMoodNeutral] = 2;
    tables.motion[kMoodHappy] = 1;
    // Both periods last 0.8 seconds: 48 ticks at 60 a second, 40 at 50.
    for (const auto& [steps, period, limit] : {std::tuple{60u, 48, 30}, {50u, 40, 25}}) {
        Car car = pod_in({.mood = kMoodNeutral, .mood_hold = kMoodForGood}, steps);
        for (int tick = 1; tick <= period; ++tick) {
            mood_step(car, tables, 0, false);
            // The phase wraps to 0 on the period's last tick and never reads the period itself.
            EXPECT_EQ(pod_of(car).bob_phase, tick % period) << steps;
        }
        car = pod_in({.mood = kMoodHappy, .mood_hold = kMoodForGood}, steps);
        // Five ticks beyond the limit show that the body stops there after climbing one unit a
        // tick.
        for (int tick = 1; tick <= limit + 5; ++tick) {
            mood_step(car, tables, 0, false);
            EXPECT_EQ(pod_of(car).bob, std::min(tick, limit)) << steps;
        }
    }
}

TEST(Pod, SitsDownOneWheelAfterAnother) {
    // Wheel n lets go once the count passes n turns: at 60 a second on counts 1, 8, 15 and 22, at
    // 50 on 1, 7, 13 and 19. The pod counts as sitting some ticks after the last wheel, from 34 or
    // 29.
    for (const auto& [steps, sits, turn] : {std::tuple{60u, 34, 7}, {50u, 29, 6}}) {
        Car car = pod_in({}, steps);
        car.handbrake = kOne;
        for (int count = 1; count <= 40; ++count) {
            stop_count_step(car);
            EXPECT_EQ(sitting(car), count >= sits) << steps;
            for (int wheel = 0; wheel < kWheels; ++wheel) {
                EXPECT_EQ(is_zero(pod_spring(car, wheel, kOne)), count > turn * wheel) << steps;
                // A spring not yet let go keeps its rate to the bit.
                const F spring = f(54321.7);
                const F kept = count > turn * wheel ? kZero : spring;
                EXPECT_EQ(pod_spring(car, wheel, spring).bits, kept.bits) << steps;
            }
        }
    }
}

// The pod counts as standing up to walking pace itself, and a count run down stays at nought.
TEST(Pod, CountsStandingUpToWalkingPace) {
    Car car = pod_in({});
    car.handbrake = kOne;
    const F walking = kOneKmh(car.behaviour.follows(Rule::special1_stop_count) == Program::vexlin4);
    car.speed = walking;
    // If the length came back a bit off, the step below would test a speed beside the bound and
    // not the bound itself.
    ASSERT_EQ(planar_length(car.lat_speed, car.speed).bits, walking.bits);
    stop_count_step(car);
    EXPECT_EQ(pod_of(car).stop_count, 1);

    car.handbrake = kZero;
    // The first tick takes the count from 1 to 0; the other two must not push it lower.
    for (int tick = 0; tick < 3; ++tick) {
        stop_count_step(car);
    }
    EXPECT_EQ(pod_of(car).stop_count, 0);
    // Wheel 3 is the last to let go, so a count wrapped round to a large number would show here as
    // a lost spring.
    EXPECT_EQ(pod_spring(car, 3, kOne).bits, kOne.bits);
}

// Where the two columns differ, the speed lies between the one that raises the wing and the one
// that lowers it: at 70 km/h it stays down on the way up and stays up on the way down. The gradual
// wing takes the same place either way.
TEST(Wing, FollowsTheSpeedWithHysteresis) {
    const struct {
        SpecialKind kind;
        Program program;
        int kmh;
        double on_the_way_up, on_the_way_down;
    } cases[] = {{kSpecialWing, Program::vexlin1, 70, 0, 1},
                 {kSpecialWing, Program::vexlin5, 59, 0, 0},
                 {kSpecialWingWide, Program::vexlin3, 100, 0, 1},
                 {kSpecialWingWide, Program::vexlin1, 150, 0, 0},
                 {kSpecialWingGradual, Program::vexlin3, 68, 0.48, 0.48}};
    for (const auto& c : cases) {
        Car car = special_car(c.kind, c.program);
        // The car isn't reset between calls, so the wing starts from where the last speed left it;
        // 130 ticks let it settle before it is read.
        const auto wing_at = [&](int kmh) {
            car.speed = f(kmh / 3.6);
            for (int i = 0; i < 130; ++i) {
                wing_step(car);
            }
            return special_look(car, {}).wing_pos;
        };
        EXPECT_NEAR(wing_at(c.kmh), c.on_the_way_up, 0.01);
        // Called for its effect alone: 200 km/h is above every speed in the table, so the next
        // call comes from above.
        wing_at(200);
        EXPECT_NEAR(wing_at(c.kmh), c.on_the_way_down, 0.01);
    }
}

}  // namespace
}  // namespace trov::sim::exact
