#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <numbers>
#include <optional>
#include <string>
#include <vector>

#include "net/session/race/contact_judge.h"

namespace trov::net {
namespace {

constexpr std::uint8_t kHitter = 1;
constexpr std::uint8_t kHit = 2;
/// Two 1200 kg cars, 4.4 m long and 1.8 m wide, their centres halfway along.
constexpr CarBody kCar{.mass = 1200, .front = 2.2f, .rear = 2.2f, .width = 1.8f};
constexpr std::uint32_t kStep = 600;

/// A car going along at a steady velocity, where it is at the step of the contact. It points
/// along +x, whichever way it goes.
struct Drive {
    float x = 0;
    float z = 0;
    float vx = 0;
    float vz = 0;
    /// The velocity its states claim, where it is not the one their positions show.
    std::optional<float> claimed_vx;
};

/// The simulation's heading that points a car's nose along +x on the host's plane.
constexpr float kAlongX = -std::numbers::pi_v<float> / 2;

/// Where its states put it at each step, the contact being at `contact`.
CarSnapshot state_at(std::uint8_t player, std::uint32_t step, const Drive& drive,
                     std::uint32_t contact) {
    const float t = (static_cast<float>(step) - static_cast<float>(contact)) / 60;
    CarSnapshot s;
    s.player = player;
    s.sequence = step;
    s.time = static_cast<std::int32_t>(step * kSnapshotTimeUnits / 60);
    // The simulation's second horizontal axis is the host's z turned round.
    s.motion.pos = {std::bit_cast<std::uint32_t>(drive.x + drive.vx * t),
                    std::bit_cast<std::uint32_t>(-(drive.z + drive.vz * t)), 0};
    s.motion.vel = {std::bit_cast<std::uint32_t>(drive.claimed_vx.value_or(drive.vx)),
                    std::bit_cast<std::uint32_t>(-drive.vz), 0};
    s.motion.heading = std::bit_cast<std::uint32_t>(kAlongX);
    return s;
}

/// A car's velocity along x once a crash has changed it: in its states from `steps_before` the
/// contact's step on, its own step being 0. A machine sends the state of a step after the step's
/// crash, and the two machines may see one crash a few steps apart.
struct AfterCrash {
    std::uint32_t steps_before = 0;
    float vx = 0;
};

/// The state, with the velocity the crash left when it is one of the crash's own.
CarSnapshot crashed(CarSnapshot s, std::uint32_t contact, const std::optional<AfterCrash>& after) {
    if (after && s.sequence + after->steps_before >= contact) {
        s.motion.vel[0] = std::bit_cast<std::uint32_t>(after->vx);
    }
    return s;
}

struct Case {
    std::string name;
    Drive hitter;
    Drive hit;
    /// Where the contact acts, and its impulse along x.
    float point_x = 0;
    float point_z = 0;
    float impulse = 0;
    ContactRefusal expected = ContactRefusal::none;
    /// The step of each car's last state that this machine has, from the contact's: below 0 when
    /// the newest states were lost or the contact names a step beyond them.
    int hitter_last = 0;
    int hit_last = 0;
    StateDelays delays{};
    std::optional<AfterCrash> hitter_after;
};

/// A judge that has the states of both cars for the second before the contact, up to their last.
ContactJudge judge_with_states(const Case& c) {
    ContactJudge judge;
    judge.describe(kHitter, kCar);
    judge.describe(kHit, kCar);
    for (std::uint32_t step = kStep - 60; step <= kStep + 60; ++step) {
        const int from_contact = static_cast<int>(step) - static_cast<int>(kStep);
        if (from_contact <= c.hitter_last) {
            judge.note_state(
                crashed(state_at(kHitter, step, c.hitter, kStep), kStep, c.hitter_after));
        }
        if (from_contact <= c.hit_last) {
            judge.note_state(state_at(kHit, step, c.hit, kStep));
        }
    }
    return judge;
}

// The cars' own states decide: a crash where they put the bodies together is taken, with the
// impulse that their masses and closing speed give; cars apart, states carried further than their
// delay, or a step beyond them are not.
TEST(ContactJudge, TakesACrashOnlyWhereThisMachinesStatesPutTheBodiesTogether) {
    const std::vector<Case> cases = {
        // 1200 kg each: a rebound of 1.5 at 80 m/s closing gives 72,000 N s.
        {"head on at 80 m/s", {0, 0, 40, 0}, {4.45f, 0, -40, 0}, 2.2f, 0, 72000},
        {"rear end", {0, 0, 45, 0}, {4.5f, 0, 25, 0}, 2.25f, 0, 18000},
        {"side by side, a light scrape", {0, 0, 30, 0}, {0, 1.85f, 30, 0}, 0, 0.9f, 500},
        // 18,000 N s leave the 1200 kg hitter at 30 m/s in its state of that very step.
        {"rear end, the hitter's own state already after it",
         {0, 0, 45, 0},
         {4.5f, 0, 25, 0},
         2.25f,
         0,
         18000,
         ContactRefusal::none,
         0,
         0,
         {},
         AfterCrash{0, 30}},
        {"the hitter's states as late as its link's delay",
         {0, 0, 45, 0},
         {4.5f, 0, 25, 0},
         2.25f,
         0,
         18000,
         ContactRefusal::none,
         -8,
         0,
         {.hitter = 6}},
        {"the car hit's states as late as its link's delay",
         {0, 0, 45, 0},
         {4.5f, 0, 25, 0},
         2.25f,
         0,
         18000,
         ContactRefusal::none,
         0,
         -8,
         {.hit_car = 6}},
        {"the hitter's states later than its link's delay",
         {0, 0, 45, 0},
         {4.5f, 0, 25, 0},
         2.25f,
         0,
         18000,
         ContactRefusal::unknown_hitter,
         -12,
         0,
         {.hitter = 6}},
        {"the hitter's states lost for a second and a half",
         {0, 0, 45, 0},
         {4.5f, 0, 25, 0},
         2.25f,
         0,
         18000,
         ContactRefusal::unknown_hitter,
         -90},
        {"the car hit's states later than its link's delay",
         {0, 0, 45, 0},
         {4.5f, 0, 25, 0},
         2.25f,
         0,
         18000,
         ContactRefusal::out_of_view,
         0,
         -12,
         {.hit_car = 6}},
        {"a step half a second beyond the states of both",
         {0, 0, 45, 0},
         {4.5f, 0, 25, 0},
         2.25f,
         0,
         18000,
         ContactRefusal::unknown_hitter,
         -30,
         -30,
         {.hitter = 6, .hit_car = 6}},
        {"a step beyond the car hit's states, the hitter's running ahead",
         {0, 0, 45, 0},
         {4.5f, 0, 25, 0},
         2.25f,
         0,
         18000,
         ContactRefusal::out_of_view,
         30,
         -30},
        {"6 m beside it, the point on the hitter",
         {0, 6, 30, 0},
         {0, 0, 30, 0},
         0,
         5.1f,
         3000,
         ContactRefusal::out_of_reach},
        {"4 m beside it and closing at 5 m/s",
         {0, 4, 30, -5},
         {0, 0, 30, 0},
         0,
         3.1f,
         3000,
         ContactRefusal::out_of_reach},
        {"a standing hitter 2 m behind it that claims a speed its positions do not show",
         {-6.4f, 0, 0, 0, 50},
         {0, 0, 0, 0},
         -4.2f,
         0,
         3000,
         ContactRefusal::out_of_reach,
         -3},
        {"6 m beside it, the point on the car hit",
         {0, 6, 30, 0},
         {0, 0, 30, 0},
         0,
         0.9f,
         3000,
         ContactRefusal::off_the_hitter},
        {"a point off the hitter, its latest states lost",
         {0, 0, 45, 0},
         {4.5f, 0, 25, 0},
         6.5f,
         0,
         18000,
         ContactRefusal::off_the_body,
         -5,
         0,
         {.hitter = 3}},
        {"the point at the hitter's tail, far from the car hit",
         {0, 0, 45, 0},
         {4.45f, 0, 25, 0},
         -2.2f,
         0,
         18000,
         ContactRefusal::off_the_body},
        {"a fling from alongside",
         {0, 0, 30, 0},
         {0, 1.85f, 30, 0},
         0,
         0.9f,
         60000,
         ContactRefusal::too_strong},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ContactJudge judge = judge_with_states(c);
        const Event::Hit hit{.step = kStep,
                             .point_x = c.point_x,
                             .point_z = c.point_z,
                             .impulse_x = c.impulse,
                             .impulse_z = 0};
        const ContactRefusal why = judge.judge(kHit, kHitter, hit, c.delays, 0);
        EXPECT_EQ(why, c.expected) << refusal_text(why);
    }
}

// Only the hitter's own fresh states, putting the point off its own car, give a contact the lie;
// states lost on the way, or a prediction of the car hit gone wrong, blame nobody.
TEST(ContactJudge, OnlyTheHittersOwnStatesProveAContactFalse) {
    for (ContactRefusal refusal :
         {ContactRefusal::none, ContactRefusal::unknown_hitter, ContactRefusal::out_of_view,
          ContactRefusal::out_of_reach, ContactRefusal::off_the_body, ContactRefusal::too_strong,
          ContactRefusal::too_often}) {
        EXPECT_FALSE(proves_false(refusal)) << refusal_text(refusal);
    }
    EXPECT_TRUE(proves_false(ContactRefusal::off_the_hitter));
}

// A hitter parked by the start whose states all claim the race's first moment, whatever their
// step: the contact's moment is its step's, so the car hit is where it was then, and the hitter
// gains no slack from states that seem seconds old.
TEST(ContactJudge, AStepsMomentIsItsOwnWhateverTheHittersStatesClaim) {
    ContactJudge judge;
    judge.describe(kHitter, kCar);
    judge.describe(kHit, kCar);
    for (std::uint32_t step = kStep - 60; step <= kStep; ++step) {
        CarSnapshot parked = state_at(kHitter, step, {}, kStep);
        parked.time = 0;
        judge.note_state(parked);
        judge.note_state(state_at(kHit, step, {4.5f, 0, 1, 0}, kStep));
    }
    const Event::Hit push{.step = kStep, .point_x = 2.25f, .impulse_x = -8000};
    EXPECT_EQ(judge.judge(kHit, kHitter, push, {}, 0), ContactRefusal::too_strong);
}

// One crash's worth of impulse in a second, however it is cut up; the next second allows as much
// again.
TEST(ContactJudge, APairTakesOneCrashASecond) {
    ContactJudge judge;
    judge.describe(kHitter, kCar);
    judge.describe(kHit, kCar);
    for (std::uint32_t step = kStep - 60; step <= kStep; ++step) {
        judge.note_state(state_at(kHitter, step, {0, 0, 40, 0}, kStep));
        judge.note_state(state_at(kHit, step, {4.45f, 0, -40, 0}, kStep));
    }
    // Half of what the crash at 80 m/s can give.
    const Event::Hit half{.step = kStep, .point_x = 2.2f, .impulse_x = 40000};
    int taken = 0;
    for (int i = 0; i < 10; ++i) {
        taken += judge.judge(kHit, kHitter, half, {}, 10.0 * i) == ContactRefusal::none;
    }
    EXPECT_EQ(taken, 1);
    EXPECT_EQ(judge.judge(kHit, kHitter, half, {}, 1200), ContactRefusal::none);
}

// A long, heavy hitter and the usual car: each reaches, swings and weighs with its own body.
TEST(ContactJudge, EachCarTouchesAndWeighsWithItsOwnBody) {
    // 7 m long and 2000 kg, its centre halfway along; from it to a corner 3.67 m, where the usual
    // car's is 2.38 m.
    constexpr CarBody kLong{.mass = 2000, .front = 3.5f, .rear = 3.5f, .width = 2.2f};
    const struct {
        const char* name;
        Drive hitter;
        Drive hit;
        bool hit_turns;  ///< at the most a state is believed to turn by, 1 rad/s
        float point_x;
        float impulse;
        ContactRefusal expected;
    } cases[] = {
        {"standing 0.9 m beyond the long nose",
         {},
         {6.6f, 0, 0, 0},
         false,
         3.5f,
         500,
         ContactRefusal::out_of_reach},
        // Its corners swing 0.04 m in a step, and the slack is 0.3 m.
        {"standing 0.35 m beyond the long nose, turning",
         {},
         {6.05f, 0, 0, 0},
         true,
         3.5f,
         500,
         ContactRefusal::out_of_reach},
        {"touching, the point 1.3 m short of the car's tail",
         {},
         {5.75f, 0, 0, 0},
         false,
         2.25f,
         500,
         ContactRefusal::off_the_body},
        // The pair's mass is 750 kg: a rebound of 1.5 at 82 m/s with the slack gives 92,250 N s,
        // and at 84.4 m/s, where the car hit's corners swing towards the hitter, 94,920 N s.
        {"head on at 80 m/s",
         {0, 0, 40, 0},
         {5.75f, 0, -40, 0},
         false,
         3.5f,
         85000,
         ContactRefusal::none},
        {"head on at 80 m/s, harder than the masses give",
         {0, 0, 40, 0},
         {5.75f, 0, -40, 0},
         false,
         3.5f,
         95000,
         ContactRefusal::too_strong},
        {"head on at 80 m/s, turning, harder than its corners give",
         {0, 0, 40, 0},
         {5.75f, 0, -40, 0},
         true,
         3.5f,
         95600,
         ContactRefusal::too_strong},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ContactJudge judge;
        judge.describe(kHitter, kLong);
        judge.describe(kHit, kCar);
        for (std::uint32_t step = kStep - 60; step <= kStep; ++step) {
            judge.note_state(state_at(kHitter, step, c.hitter, kStep));
            CarSnapshot hit_state = state_at(kHit, step, c.hit, kStep);
            if (c.hit_turns) {
                hit_state.motion.yaw_rate = std::bit_cast<std::uint32_t>(5.0f);
            }
            judge.note_state(hit_state);
        }
        const Event::Hit hit{.step = kStep, .point_x = c.point_x, .impulse_x = c.impulse};
        const ContactRefusal why = judge.judge(kHit, kHitter, hit, {}, 0);
        EXPECT_EQ(why, c.expected) << refusal_text(why);
    }
}

}  // namespace
}  // namespace trov::net
