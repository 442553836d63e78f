// The flow's rules, on cars that are put where the rule applies.

#include <gmock/gmock.h>

#include <map>
#include <span>

#include "sample/program/program.h"
#include "sim/ai/plan/course_plan.h"
#include "sim/race/flow/hud_message.h"
#include "sim/race/flow/progress.h"
#include "sim/race/flow/step/crossings.h"
#include "sim/race/flow/step/pit_lane.h"
#include "sim/race/flow/step/pod_race.h"
#include "sim/race/flow/step/timing.h"
#include "tests/sim/race/running_race.h"

namespace trov::sim::exact {
namespace {

using Kind = RaceEvent::Kind;
using testing::ElementsAre;

class Flow : public testing::Test {
protected:
    /// Takes a car over the lap line, which it reaches `fraction` of the way through the tick.
    void cross_line(int car, float fraction) {
        race.cars[car].f3e4 = ee::from_host(4 * (1 - fraction));
        line_crossings(step, car, race.course->query->length - ee::from_host(4 * fraction));
    }

    std::vector<std::pair<int, int>> values_of(Kind kind) const {
        std::vector<std::pair<int, int>> values;
        for (const RaceEvent& event : race.events) {
            if (event.kind == kind) {
                values.emplace_back(event.car, event.value);
            }
        }
        return values;
    }

    ExactRace race{crestpark("ANST0001", 3)};
    const CoursePlan plan{race.course->ai_course, race.constants.prep.wear};
    FlowStep step = {race.cars,         race.flow_inputs, race.flow, race.order, plan,
                     race.config_bytes, race.pit_inputs,  {},        {},         true,
                     race.events,       race.flow_list};
};

TEST_F(Flow, GapsFollowTheTimesWithinATickNotTheVisitingOrder) {
    race.flow.clock = 180'000;
    race.cars[0].laps = race.cars[1].laps = 2;
    race.cars[2].laps = 1;
    cross_line(0, 0.75f);
    cross_line(1, 0.25f);
    cross_line(2, 0.5f);
    race_mode_display(step);
    EXPECT_THAT(values_of(Kind::time),
                ElementsAre(std::pair(0, 60'012), std::pair(1, 60'004), std::pair(2, 60'008)));
    EXPECT_THAT(values_of(Kind::difference), ElementsAre(std::pair(0, 8), std::pair(1, -8)));
    EXPECT_THAT(values_of(Kind::laps_behind), ElementsAre(std::pair(2, 1)));
}

// Each lap the leader begins at a sector line, the gaps there are shown afresh.
TEST_F(Flow, EachLapShowsTheGapsAtASectorLineAfresh) {
    for (const int lap : {2, 3, 4}) {
        race.events.clear();
        const std::uint32_t at = 60'000 * lap;
        race_mode_sector_order(step, 1, lap, 0, at);
        race_mode_sector_order(step, 0, lap, 0, at + 300);
        race_mode_display(step);
        race_mode_sector_order(step, 2, lap, 0, at + 1000);
        race_mode_display(step);
        EXPECT_THAT(values_of(Kind::difference),
                    ElementsAre(std::pair(0, 300), std::pair(1, -300), std::pair(2, 1000)))
            << "lap " << lap;
    }
}

TEST_F(Flow, ACarThatEndsItsTickOnASectorLineHasPassedIt) {
    race.flow.clock = 30'000;
    Car& car = race.cars[0];
    car.laps = 1;
    const RaceFlowInputs& in = race.flow_inputs;
    const ee::F line = sector_line(step.mode(), in.config_laps, in.machine_lines, *in.course, 0);
    car.f3e4 = line;
    line_crossings(step, 0, line - ee::F(2));
    EXPECT_EQ(car.sector, 1);
    EXPECT_EQ(values_of(Kind::sector).size(), 1u);
}

TEST_F(Flow, CarsTiedAtASectorLineKeepTheOrderTheyArrivedIn) {
    race_mode_sector_order(step, 1, 2, 0, 90'000);
    race_mode_sector_order(step, 2, 2, 0, 90'000);
    race_mode_sector_order(step, 0, 2, 0, 89'999);
    const SectorOrder& list = race.flow.sector_order[0];
    EXPECT_THAT(std::span(list.cars).first(list.crossed), ElementsAre(0, 1, 2));
}

TEST_F(Flow, ALapThatTiesTheBestKeepsTheFirstLapsSectors) {
    EntryRecords& entry = race.flow.entries[0];
    const SectorTimes first{20'000, 21'000, 19'000, kNoTime};
    entry.sectors = first;
    lap_time(step, 0, 1, 60'000);
    entry.sectors = {19'000, 22'000, 19'000, kNoTime};
    lap_time(step, 0, 2, 60'000);
    EXPECT_EQ(entry.best_sectors, first);
    EXPECT_EQ(race.flow.record_sectors, first);
}

TEST_F(Flow, LappedCarFinishesOnceTheLeaderHas) {
    race.cars[0].laps = 3;
    race.cars[1].laps = 2;
    race.cars[2].laps = 1;
    cross_line(1, 0.5f);
    cross_line(0, 0.5f);
    cross_line(2, 0.5f);
    EXPECT_THAT(values_of(Kind::finished), ElementsAre(std::pair(0, 0), std::pair(2, 0)));
}

TEST_F(Flow, OnlyCleanUnlockedLapsAreBests) {
    const EntryRecords& entry = race.flow.entries[0];
    lap_time(step, 0, 1, 70'000);
    race.cars[0].course_out = kCarLeftCourse;
    lap_time(step, 0, 2, 50'000);
    race.cars[0].course_out = 0;
    step.inputs.player_drive = kPlayerReplayed;
    lap_time(step, 0, 3, 60'000);
    EXPECT_THAT(entry.lap_times, ElementsAre(70'000, 50'000));
    EXPECT_EQ(entry.best_lap_time, 70'000u);

    step.inputs.behaviour.set_rule(Rule::lap_time, Program::ntsc_j);
    lap_time(step, 0, 4, 60'000);
    EXPECT_EQ(entry.best_lap_time, 60'000u);
    EXPECT_EQ(entry.best_record, 70'000u);
    EXPECT_EQ(race.flow.record_lap, 70'000u);
}

TEST_F(Flow, EqualTimeIsARecordExceptOnPal) {
    race.flow.record_lap = 60'000;
    step.inputs.behaviour.set_rule(Rule::lap_record, Program::pal);
    new_record(step, 0, 60'000);
    EXPECT_EQ(race.flow.record_flag, 0u);
    step.inputs.behaviour.set_rule(Rule::lap_record, Program::ntsc_u);
    new_record(step, 0, 60'000);
    EXPECT_EQ(race.flow.record_flag, 1u);
}

TEST_F(Flow, PodThatHasNotStoppedLosesItsLap) {
    const Behaviour vexlin = Behaviour::of(Program::vexlin1);
    const ee::F length(3000);
    EXPECT_FALSE(stop_zone_setup(-100, 200, vexlin, kFinishPodRace, length, 3).active);
    EXPECT_FALSE(stop_zone_setup(-100, 50, vexlin, kFinishPodRace, ee::kZero, 3).active);
    race.flow.stop_zone = stop_zone_setup(-100, 50, vexlin, kFinishPodRace, length, 3);
    EXPECT_EQ(ee::to_host(race.flow.stop_zone.base), 2900);

    race.cars[0].laps = race.cars[1].laps = 1;
    race.flow.stop_zone.laps[1] = 1;
    cross_line(0, 0.5f);
    cross_line(1, 0.5f);
    EXPECT_EQ(std::pair(race.cars[0].laps, race.cars[1].laps), (std::pair<short, short>(1, 2)));
    EXPECT_THAT(values_of(Kind::lap_refused), ElementsAre(std::pair(0, 0)));
}

// A car that goes back over the line owes a lap for each time, up to 250; as many crossings
// forward pay them back before a lap counts again.
TEST_F(Flow, ACarOwesAtMostTwoHundredAndFiftyLapsForCrossingTheLineBackwards) {
    Car& car = race.cars[0];
    const ee::F length = race.course->query->length;
    const short laps = car.laps;
    for (int i = 0; i < 260; ++i) {
        car.f3e4 = length - ee::kOne;
        line_crossings(step, 0, ee::kOne);
    }
    EXPECT_EQ(car.lap_base, 250);
    for (int i = 0; i < 250; ++i) {
        cross_line(0, 0.5f);
    }
    EXPECT_EQ(car.lap_base, 0);
    EXPECT_EQ(car.laps, laps);
}

/// A one-lap race with its pit lane open, and the flow's step over it, no car's laps or pit
/// stops touched.
class PitLane : public testing::Test {
protected:
    ExactRace race{crestpark("ECR0001", 1)};
    const CoursePlan plan{race.course->ai_course, race.constants.prep.wear};
    const std::vector<std::uint8_t> untouched = std::vector<std::uint8_t>(1, 0);
    FlowStep step = {race.cars,         race.flow_inputs, race.flow, race.order, plan,
                     race.config_bytes, race.pit_inputs,  untouched, untouched,  true,
                     race.events,       race.flow_list};
};

// A player who turns round in the pit lane is warned once the car moves faster than walking pace
// either way, and not at walking pace itself, under the constants of either compiler.
TEST_F(PitLane, APlayerGoingTheWrongWayIsWarnedOnlyBeyondWalkingPace) {
    ASSERT_TRUE(race.pit_inputs.pits_on);
    Car& car = race.cars[0];
    const ee::F lap = race.course->query->length;
    // A metre past the first box, coming back from half a metre further on.
    ee::F at = plan.stop_distance(3) + ee::kOne;
    at = at >= lap ? at - lap : at;
    // One place further from zero.
    const auto beyond = [](ee::F value) { return ee::bits(value.bits + 1); };
    struct Case {
        ee::F speed, lat_speed;
        bool warned;
    };
    for (const Program soft_doubles : {Program::ntsc_u, Program::vexlin4}) {
        car.behaviour.set_rule(Rule::soft_doubles, soft_doubles);
        const ee::F walking = kFiveKmh(car.behaviour);
        const ee::F reversing = car.behaviour.constant(0xC04E38E3, 0xC04E38E5);  // -11.6 km/h
        for (const Case& c :
             {Case{walking, ee::kZero, false}, Case{beyond(walking), ee::kZero, true},
              Case{reversing, ee::kZero, false}, Case{beyond(reversing), ee::kZero, true},
              Case{ee::kZero, walking, false}, Case{ee::kZero, beyond(walking), true}}) {
            car.control = kControlPad;
            car.driver_kind = kDriverOwn;
            car.x535 |= kCarWrongWay | kCarInPitLane;
            car.speed = c.speed;
            car.lat_speed = c.lat_speed;
            car.f3e4 = at;
            car.x51c = static_cast<std::uint8_t>(HudMessage::none);
            car.x51d = 0;
            pit_lane(step, 0, at + ee::kHalf);
            EXPECT_EQ(car.x51c == static_cast<std::uint8_t>(HudMessage::wrong_way_in_pits),
                      c.warned)
                << ee::to_host(c.speed) << " m/s along, " << ee::to_host(c.lat_speed) << " across"
                << " under program " << static_cast<int>(soft_doubles);
        }
    }
}

// A car that reaches its box's approach at 100 km/h or more drives through, and one a place slower
// stops, under the constant of either compiler.
TEST_F(PitLane, ACarAtTheBoxAtAHundredKmhOrMoreDrivesThrough) {
    ASSERT_TRUE(race.pit_inputs.pits_on);
    Car& car = race.cars[0];
    const ee::F lap = race.course->query->length;
    // Half a metre past the box's approach, 25 m before it, from a metre before that.
    ee::F at = plan.stop_distance(car.pit_box) - ee::F(25) + ee::kHalf;
    at = at >= lap ? at - lap : at;
    car.w[0].wear = race.pit_inputs.wear.fresh_wear + ee::kOne;
    for (const Program soft_doubles : {Program::ntsc_u, Program::vexlin4}) {
        car.behaviour.set_rule(Rule::soft_doubles, soft_doubles);
        const ee::F limit = car.behaviour.constant(0x41DE38E4, 0x41DE38E2);
        for (const ee::F speed : {limit, ee::bits(limit.bits - 1)}) {
            car.driver_kind = kDriverPitEntry;
            car.x535 |= kCarInPitLane;
            car.speed = speed;
            car.f3e4 = at;
            car.x51c = static_cast<std::uint8_t>(HudMessage::none);
            car.x51d = 0;
            pit_lane(step, 0, at - ee::kOne);
            const bool too_fast = car.x51c == static_cast<std::uint8_t>(HudMessage::pit_too_fast);
            EXPECT_EQ(too_fast, speed == limit)
                << std::hex << speed.bits << " under program " << static_cast<int>(soft_doubles);
            EXPECT_EQ(car.driver_kind == kDriverPitStop, !too_fast);
        }
    }
}

TEST(EntryRecords, KeepsTheLastThousandLaps) {
    EntryRecords entry;
    for (std::uint32_t lap = 1; lap <= 1001; ++lap) {
        entry.add_lap(lap);
    }
    EXPECT_EQ(std::tuple(entry.lap_times.front(), entry.dropped, entry.total),
              std::tuple(2u, 1u, 501'501u));
}

TEST(EntryRecords, EachSectorHasItsSlotAndThoseBeyondAreTheLapsRecords) {
    EntryRecords entry;
    for (int sector = 0; sector < kMaxSectors; ++sector) {
        EXPECT_EQ(&entry.sector_slot(sector), &entry.sectors[sector]) << sector;
    }
    EXPECT_EQ(&entry.sector_slot(kMaxSectors), &entry.last_lap);
    EXPECT_EQ(&entry.sector_slot(kMaxSectors + 1), &entry.best_record);
}

// A licence of many laps numbers its sectors on past the lap's own, into the words that follow
// them in the console's record, which records keep by their byte offsets: the first such word
// lies at byte 4,596, and sector 969 is the machine test's top speed at byte 8,448.
TEST(EntryRecords, SectorsPastTheRecordsOwnAreItsLaterWordsByTheirOffsets) {
    EntryRecords entry;
    entry.sector_slot(kMaxSectors + 2) = 11;
    entry.sector_slot(968) = 12;
    entry.sector_slot(970) = 13;
    EXPECT_EQ(entry.overflow,
              (std::map<std::uint32_t, std::uint32_t>{{4596, 11}, {8444, 12}, {8452, 13}}));
    EXPECT_EQ(&entry.sector_slot(969), &entry.top_speed);
}

TEST(HudMessages, ThePodRacesMessagesTakeTheirDurationsFromTheirOwnTable) {
    const ProgramData program = sample::load_sample_program(Program::vexlin1);
    ASSERT_TRUE(program.has(ProgramData::Table::pod_messages));
    ASSERT_NE(program.w(ProgramData::Table::pod_messages, 4),
              program.w(ProgramData::Table::hud_messages, 4));
    const HudDurations durations = hud_messages(program);
    EXPECT_EQ(durations[15], program.w(ProgramData::Table::hud_messages, 8 * 15 + 4));
    EXPECT_EQ(durations[16], program.w(ProgramData::Table::pod_messages, 4));
    EXPECT_EQ(durations[17], program.w(ProgramData::Table::pod_messages, 12));
}

TEST(RaceEvent, DisplayWordsClampTheirFields) {
    EXPECT_EQ(display_word({Kind::sector, 20, 2, 1200, 3}), 0x3E73Fu);
    EXPECT_EQ(display_word(RaceEvent::timed(Kind::laps_behind, 2, -134'217'728)), 0x80000012u);
    EXPECT_EQ(display_word({.kind = Kind::top_speed, .car = 1, .speed = ee::F(250)}),
              2500u << 4 | 1);
}

}  // namespace
}  // namespace trov::sim::exact
