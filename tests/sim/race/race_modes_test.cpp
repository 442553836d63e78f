// What the race modes make of their edges: a rolling start's count that ends once, a practice lap
// that only ties the record, the machine test's top speed in each unit, and a sector's list of
// the first eight through it, and the warning for a car going the wrong way.

#include <gmock/gmock.h>

#include "sim/ai/plan/course_plan.h"
#include "sim/car/arithmetic.h"
#include "sim/race/flow/step/flow_step.h"
#include "sim/race/flow/step/ghost.h"
#include "sim/race/flow/step/race_modes.h"
#include "sim/race/flow/step/timing.h"
#include "tests/sim/race/running_race.h"

namespace trov::sim::exact {
namespace {

using Kind = RaceEvent::Kind;

// Calls the race modes' step functions directly, without running the race, and reads what they
// leave: events, recorder events, a sector's list, or the message on a car. RaceModes joins a
// three-car race and its plan in one FlowStep, whose inputs a test changes before the call; all
// but the wrong-way test choose a conductor there. Where a test runs several cases on the same
// race, it first resets what the previous call may have written.
class RaceModes : public testing::Test {
protected:
    int count(Kind kind) const { return std::ranges::count(race.events, kind, &RaceEvent::kind); }

    ExactRace race{crestpark("ANST0001", 3)};
    const CoursePlan plan{race.course->ai_course, race.constants.prep.wear};
    FlowStep step = {race.cars,         race.flow_inputs, race.flow, race.order, plan,
                     race.config_bytes, race.pit_inputs,  {},        {},         true,
                     race.events,       race.flow_list};
};

TEST_F(RaceModes, ARollingStartHandsTheCarOverOnceItsCountEnds) {
    step.inputs.conductor = Conductor::single_player;
    step.inputs.start_type = kStartRolling;
    Car& car = race.cars[0];
    car.ai_hold = 2;
    // The calls go on after the count has ended, so a second hand-over would show as a second
    // run_started event.
    for (int tick = 0; tick < 300; ++tick) {
        race_mode_start(step);
    }
    EXPECT_EQ(count(Kind::run_started), 1);
    EXPECT_EQ(car.ai_hold, 0);
}

TEST_F(RaceModes, APracticeLapUnderTheRecordIsNoticedAndOneThatTiesItIsNot) {
    step.inputs.conductor = Conductor::free_practice;
    struct Case {
        std::uint32_t time;
        bool noticed;
    };
    for (const Case& c : {Case{60'999, true}, Case{61'000, false}, Case{61'001, false}}) {
        race.events.clear();
        race.flow.record_lap = 61'000;
        // x530 is the race time before this lap, and the lap is the new total less that: 61,999 -
        // 1,000 = 60,999, one under the record. Record and total are set again for each case, so
        // none depends on the one before.
        race.cars[0].x530 = 1'000;
        race_mode_lap(step, 0, 2, {.time = 1'000 + c.time});
        const bool noticed = std::ranges::any_of(race.events, [](const RaceEvent& event) {
            return event.kind == Kind::notice && event.value == RaceEvent::kUnderRecord;
        });
        EXPECT_EQ(noticed, c.noticed) << c.time;
    }
}

TEST_F(RaceModes, TheMachineTestsTopSpeedIsShownInTheChosenUnits) {
    step.inputs.conductor = Conductor::machine_test;
    step.inputs.config_laps = 3;
    // The number of laps chosen picks the line that the machine test shows. Checked first, so that
    // a change in that choice is not mistaken for a missing top speed.
    ASSERT_EQ(machine_test_line(3), kTopSpeedLine);
    struct Case {
        std::uint8_t units;
        std::uint32_t shown;  ///< As bits.
    };
    // 200.30 km/h, 124.47 mph and 55.64 m/s.
    for (const Case& c : {Case{0, 0x43484DD2}, Case{1, 0x42F8EF0C}, Case{2, 0x425E8F5C}}) {
        race.events.clear();
        race.cars[0].finished = 0;
        race.cars[0].max_speed = ee::from_host(55.64f);
        step.inputs.speed_units = c.units;
        race_mode_split(step, 0, 12'345);
        const auto top = std::ranges::find(race.events, Kind::top_speed, &RaceEvent::kind);
        // Must stop the test here, as the next line reads through the iterator.
        ASSERT_NE(top, race.events.end());
        EXPECT_EQ(top->speed.bits, c.shown)
            << "units " << int{c.units} << ": " << std::hex << top->speed.bits;
    }
}

TEST_F(RaceModes, ASectorListsTheFirstEightThroughItInTheirOrder) {
    step.inputs.conductor = Conductor::single_player;
    // Cars cross in the order 0 to 9, each 10 quicker than the one before. The first eight fill
    // the list, which is sorted by time: car 7 with 89,930 leads and car 0 with 90,000 is last.
    // Cars 8 and 9 are quicker still but come too late, and the count stays at kListed.
    for (int car = 0; car < 10; ++car) {
        race_mode_sector_order(step, car, 2, 1, 90'000 - 10 * car);
    }
    const SectorOrder& list = race.flow.sector_order[1];
    EXPECT_EQ(list.crossed, SectorOrder::kListed);
    EXPECT_THAT(list.cars, testing::ElementsAre(7, 6, 5, 4, 3, 2, 1, 0));
}

TEST_F(RaceModes, ALapThatOnlyTiesTheBestIsNotKeptAndOneThatTiesTheGhostDoesNotReplaceIt) {
    using Queued = RecorderEvent::Kind;
    step.inputs.conductor = Conductor::time_trial;
    step.inputs.player_drive = kPlayerDrives;
    const auto queued = [&](Queued kind) {
        return std::ranges::count(race.flow.recorder_events, kind, &RecorderEvent::kind);
    };
    struct Case {
        std::uint32_t time;
        bool kept, as_ghost;
    };
    // Against a best of 62,003 and a ghost of 62,001, a lap of 62,002 beats the best alone, 62,001
    // ties the ghost and leaves it, and 62,000 beats both.
    for (const Case& c : {Case{62'000, true, true}, Case{62'001, true, false},
                          Case{62'002, true, false}, Case{62'003, false, false}}) {
        race.flow.recorder_events.clear();
        step.inputs.solo = {.may_record = true,
                            .best_time = 62'003,
                            .ghost_loaded = true,
                            .ghost_time = 62'001,
                            .ghost_allowed = true};
        close_recorded_lap(step, c.time);
        EXPECT_EQ(queued(Queued::keep_best), c.kept ? 1 : 0) << c.time;
        EXPECT_EQ(queued(Queued::best_as_ghost), c.as_ghost ? 1 : 0) << c.time;
    }
}

/// A speed along and across whose planar length is `length`, as bits, to the bit.
std::pair<ee::F, ee::F> moving_at(std::uint32_t length) {
    // Rounding can leave a length that no speed along gives by itself, so small speeds across,
    // from 0 up in steps of 0.0001, are tried with the 128 values around the target.
    for (int k = 0; k < 256; ++k) {
        const ee::F across = ee::from_host(1e-4f * static_cast<float>(k));
        for (std::uint32_t bits = length - 64; bits < length + 64; ++bits) {
            if (planar_length(ee::bits(bits), across).bits == length) {
                return {ee::bits(bits), across};
            }
        }
    }
    // Marks the test as failed without ending it; the caller goes on with zero speeds.
    ADD_FAILURE() << "no speed gives " << std::hex << length;
    return {};
}

TEST_F(RaceModes, TheWrongWayWarningComesOnAboveFiveKmhAndGoesOffBelowThree) {
    Car& car = race.cars[0];
    car.control = kControlPad;
    struct Case {
        Program soft_doubles;
        std::uint32_t five, three;  ///< The speeds, as bits.
    };
    // Five km/h is about 1.3889 m/s and three about 0.8333. The two programs' limits lie two units
    // apart in the last place, which is why the speeds have to be met to the bit.
    for (const Case& c : {Case{Program::ntsc_u, 0x3FB1C71D, 0x3F555556},
                          Case{Program::vexlin4, 0x3FB1C71B, 0x3F555554}}) {
        step.inputs.behaviour.set_rule(Rule::soft_doubles, c.soft_doubles);
        struct Speed {
            std::uint32_t at;
            int past;
            HudMessage before, after;
        };
        // The warning comes on strictly above five and goes off strictly below three. On either
        // limit the message stays as it was, so a car hovering near one speed does not make it
        // flicker.
        for (const Speed& s : {Speed{c.five, 0, HudMessage::none, HudMessage::none},
                               Speed{c.five, 1, HudMessage::none, HudMessage::wrong_way},
                               Speed{c.three, 0, HudMessage::wrong_way, HudMessage::wrong_way},
                               Speed{c.three, -1, HudMessage::wrong_way, HudMessage::none}}) {
            // A past of -1 wraps in the unsigned sum and so gives the value one unit below.
            std::tie(car.speed, car.lat_speed) = moving_at(s.at + s.past);
            car.x51c = static_cast<std::uint8_t>(s.before);
            car.x51d = 0;
            warn_wrong_way(step, car, false);
            EXPECT_EQ(static_cast<HudMessage>(car.x51c), s.after)
                << std::hex << s.at << " " << s.past << " under program "
                << static_cast<int>(c.soft_doubles);
        }
    }
}

}  // namespace
}  // namespace trov::sim::exact
