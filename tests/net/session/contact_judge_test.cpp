#include <gtest/gtest.h>

#include <bit>
#include <optional>
#include <string>
#include <vector>

#include "net/session/race/contact_judge.h"

namespace trov::net {
namespace {

constexpr std::uint8_t kHitter = 1;
constexpr std::uint8_t kHit = 2;
/// Two 1200 kg cars whose bodies reach 2.5 m from their centres.
constexpr CarBody kCar{.mass = 1200, .reach = 2.5f};

/// A car going along at a steady velocity, where it is at the step of the contact.
struct Drive {
    float x = 0;
    float z = 0;
    float vx = 0;
    float vz = 0;
};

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
    s.motion.vel = {std::bit_cast<std::uint32_t>(drive.vx), std::bit_cast<std::uint32_t>(-drive.vz),
                    0};
    return s;
}

/// A car's velocity along x once a crash has changed it: in its states from `steps_before` the
/// contact's step on, its own step being 0. A machine sends the state of a step after the step's
/// crash, and the two machines may see one crash a few steps apart.
struct AfterCrash {
    std::uint32_t steps_before = 0;
    float vx = 0;
};

struct Case {
    std::string name;
    Drive hitter;
    Drive hit;
    /// The hitter's states stop this many steps before the contact, as when they are lost.
    std::uint32_t hitter_states_lag = 0;
    float impulse = 0;   ///< along x
    float point_dx = 0;  ///< from the car hit's centre
    ContactRefusal expected = ContactRefusal::none;
    /// The car hit's states stop this many steps before it.
    std::uint32_t hit_states_lag = 0;
    std::optional<AfterCrash> hitter_after;
    std::optional<AfterCrash> hit_after;
};

/// The state, with the velocity the crash left when it is one of the crash's own.
CarSnapshot crashed(CarSnapshot s, std::uint32_t contact, const std::optional<AfterCrash>& after) {
    if (after && s.sequence + after->steps_before >= contact) {
        s.motion.vel[0] = std::bit_cast<std::uint32_t>(after->vx);
    }
    return s;
}

// Crashes that happen are taken, at speed and with either car's states late; a hitter far away,
// a point off the car and an impulse that the closing speed cannot give are not.
TEST(ContactJudge, TakesWhatACrashCanGiveAndNothingElse) {
    constexpr std::uint32_t kStep = 600;
    const std::vector<Case> cases = {
        // 1200 kg each: a rebound of 1.5 at 80 m/s closing gives 72,000 N s.
        {"head on at 80 m/s", {0, 0, 40, 0}, {4.2f, 0, -40, 0}, 0, 72000, -2, ContactRefusal::none},
        {"rear end with the hitter's states 20 steps old",
         {0, 0, 45, 0},
         {4.5f, 0, 25, 0},
         20,
         18000,
         -2,
         ContactRefusal::none},
        {"rear end with the car hit's states half a second old",
         {0, 0, 45, 0},
         {4.5f, 0, 25, 0},
         0,
         18000,
         -2,
         ContactRefusal::none,
         30},
        // 18,000 N s leave the 1200 kg hitter at 30 m/s in its state of that very step.
        {"rear end, the hitter's own state already after it",
         {0, 0, 45, 0},
         {4.5f, 0, 25, 0},
         0,
         18000,
         -2,
         ContactRefusal::none,
         0,
         AfterCrash{0, 30}},
        {"rear end that the car hit saw three steps sooner",
         {0, 0, 45, 0},
         {4.5f, 0, 25, 0},
         0,
         18000,
         -2,
         ContactRefusal::none,
         0,
         {},
         AfterCrash{3, 40}},
        {"side by side, a light scrape",
         {0, 0, 30, 0},
         {0, 1.9f, 30, 0},
         0,
         500,
         0,
         ContactRefusal::none},
        {"parked on the grid",
         {0, 0, 0, 0},
         {300, 0, 30, 0},
         0,
         3000,
         -2,
         ContactRefusal::out_of_reach},
        {"a point far off the car",
         {0, 0, 30, 0},
         {4, 0, 20, 0},
         0,
         3000,
         40,
         ContactRefusal::off_the_body},
        {"a fling from alongside",
         {0, 0, 30, 0},
         {0, 1.9f, 30, 0},
         0,
         60000,
         0,
         ContactRefusal::too_strong},
        {"a fling from a car trailing it",
         {-6, 0, 30, 0},
         {0, 0, 30, 0},
         0,
         20000,
         -2,
         ContactRefusal::too_strong},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ContactJudge judge;
        judge.describe(kHitter, kCar);
        judge.describe(kHit, kCar);
        for (std::uint32_t step = kStep - 60; step <= kStep; ++step) {
            if (step + c.hitter_states_lag <= kStep) {
                judge.note_state(
                    crashed(state_at(kHitter, step, c.hitter, kStep), kStep, c.hitter_after));
            }
            if (step + c.hit_states_lag <= kStep) {
                judge.note_state(crashed(state_at(kHit, step, c.hit, kStep), kStep, c.hit_after));
            }
        }
        Event::Hit hit{.step = kStep,
                       .point_x = c.hit.x + c.point_dx,
                       .point_z = c.hit.z,
                       .impulse_x = c.impulse,
                       .impulse_z = 0};
        EXPECT_EQ(judge.judge(kHit, kHitter, hit, 0), c.expected)
            << refusal_text(judge.judge(kHit, kHitter, hit, 0));
    }
}

TEST(ContactJudge, KnowsNothingOfAHitterWithoutItsStatesAtThatMoment) {
    ContactJudge judge;
    judge.note_state(state_at(kHit, 100, {}, 100));
    const Event::Hit hit{.step = 100, .impulse_x = 10};
    EXPECT_EQ(judge.judge(kHit, kHitter, hit, 0), ContactRefusal::unknown_hitter);
    judge.note_state(state_at(kHitter, 100, {}, 100));
    const Event::Hit later{.step = 100 + 5 * 60, .impulse_x = 10};
    EXPECT_EQ(judge.judge(kHit, kHitter, later, 0), ContactRefusal::unknown_hitter);
    EXPECT_EQ(judge.judge(kHit, kHitter, hit, 0), ContactRefusal::none);
    // A step this machine has not run to yet for the car hit, as when it was held up for
    // seconds, is judged by nobody and blames nobody.
    judge.note_state(state_at(kHitter, 100 + 5 * 60, {}, 100));
    EXPECT_EQ(judge.judge(kHit, kHitter, later, 0), ContactRefusal::out_of_view);
    EXPECT_FALSE(proves_false(ContactRefusal::out_of_view));
}

// A hitter parked by the start whose states all claim the race's first moment, whatever their
// step: the contact's moment is its step's, so the car hit is where it was then, and the hitter
// gains no slack from states that seem seconds old.
TEST(ContactJudge, AStepsMomentIsItsOwnWhateverTheHittersStatesClaim) {
    constexpr std::uint32_t kStep = 600;
    ContactJudge judge;
    judge.describe(kHitter, kCar);
    judge.describe(kHit, kCar);
    for (std::uint32_t step = kStep - 60; step <= kStep; ++step) {
        CarSnapshot parked = state_at(kHitter, step, {}, kStep);
        parked.time = 0;
        judge.note_state(parked);
        judge.note_state(state_at(kHit, step, {4.5f, 0, 1, 0}, kStep));
    }
    const Event::Hit push{.step = kStep, .point_x = 3.5f, .impulse_x = -8000};
    EXPECT_EQ(judge.judge(kHit, kHitter, push, 0), ContactRefusal::too_strong);
}

// One crash's worth of impulse twice over in a second, however it is cut up; the next second
// allows as much again.
TEST(ContactJudge, APairTakesTwoCrashesASecond) {
    ContactJudge judge;
    judge.describe(kHitter, kCar);
    judge.describe(kHit, kCar);
    const Drive hitter{0, 0, 40, 0};
    const Drive hit_car{4.2f, 0, -40, 0};
    for (std::uint32_t step = 0; step <= 60; ++step) {
        judge.note_state(state_at(kHitter, step, hitter, 60));
        judge.note_state(state_at(kHit, step, hit_car, 60));
    }
    const Event::Hit strong{.step = 60, .point_x = 5.0f, .impulse_x = 100000};
    int taken = 0;
    for (int i = 0; i < 10; ++i) {
        taken += judge.judge(kHit, kHitter, strong, 10.0 * i) == ContactRefusal::none;
    }
    EXPECT_EQ(taken, 2);
    EXPECT_EQ(judge.judge(kHit, kHitter, strong, 1200), ContactRefusal::none);
}

}  // namespace
}  // namespace trov::net
