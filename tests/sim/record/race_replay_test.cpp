// A race recorded, stored and played back.

#include <gmock/gmock.h>

#include "sim/record/race_change.h"
#include "sim/record/race_hash.h"
#include "sim/record/race_playback.h"
#include "sim/record/race_record.h"
#include "tests/sim/race/running_race.h"

namespace trov::sim::exact {
namespace {

constexpr int kTicks = 45 * 60;

/// The player cruises among two AI cars, and the AI takes the player's car over for a while.
struct RecordedRace {
    RaceSetup setup = crestpark("ANST0001", 3);
    RaceRecord record;
    std::uint64_t hash = 0;

    RecordedRace() {
        sample::put_player_first(setup);
        record = RaceRecord::of(setup, "crestpark");
        RunningRace live(setup);
        record.add_change({.kind = RaceChange::Kind::start_countdown});
        for (int tick = 0; tick < kTicks; ++tick) {
            live.cruise(17);
            if (tick == 30 * 60 || tick == 33 * 60) {
                const RaceChange change{.kind = tick == 30 * 60 ? RaceChange::Kind::drive_on
                                                                : RaceChange::Kind::hand_back};
                apply_change(live, change);
                record.add_change(change);
            }
            const PadFrame pads[] = {live.pad};
            record.add_frame(pads);
            live.step(pads);
        }
        hash = race_hash(live);
    }
};

std::uint64_t played_hash(const RaceRecord& record, const RaceSetup& live_setup) {
    ExactRace race(record.setup(*live_setup.program, *live_setup.cars, live_setup.course));
    RacePlayback playback{.record = &record};
    for (std::uint32_t frame = 0; frame < record.frames; ++frame) {
        race.step(playback.next(race));
    }
    return race_hash(race);
}

TEST(RaceReplay, StoredRecordDrivesTheSameRaceAndOnePadChangesIt) {
    const RecordedRace recorded;
    const RaceRecord parsed = RaceRecord::parse(recorded.record.serialize());
    EXPECT_EQ(played_hash(parsed, recorded.setup), recorded.hash);

    RaceRecord changed = parsed;
    changed.pads.at(0).at(20 * 60).throttle /= 2;
    EXPECT_NE(played_hash(changed, recorded.setup), recorded.hash);
}

// Changes take effect from their own frame on: a seek onto that frame makes them there.
TEST(RacePlayback, ASeekOntoAChangesFrameMakesIt) {
    RaceSetup setup = crestpark("ANST0001", 3);
    sample::put_player_first(setup);
    RaceRecord record = RaceRecord::of(setup, "crestpark");
    const PadFrame idle[] = {PadFrame{}};
    for (int frame = 0; frame < 10; ++frame) {
        if (frame == 5) {
            record.add_change({.kind = RaceChange::Kind::start_event, .a = 77});
        }
        record.add_frame(idle);
    }
    ExactRace race(record.setup(*setup.program, *setup.cars, setup.course));
    RacePlayback playback{.record = &record};
    playback.seek(5);
    playback.next(race);
    EXPECT_EQ(race.start.timer_armed, 1);
    EXPECT_EQ(race.start.timer, 77);
}

// A change to a car sets each of its figures from its own field.
TEST(RacePlayback, AChangeToACarSetsEachFigureFromItsOwnField) {
    RaceSetup setup = crestpark("ANST0001", 3);
    ExactRace race(setup);
    apply_change(race, {.kind = RaceChange::Kind::engine_condition,
                        .car = 2,
                        .a = 40'321,
                        .b = 0x3E800000,
                        .c = 0x3F400000});
    apply_change(race, {.kind = RaceChange::Kind::pedal_style, .car = 1, .a = 2});
    const Car& changed = race.cars[2];
    EXPECT_EQ(changed.odometer, 40'321u);
    EXPECT_EQ(changed.engine_wear.bits, 0x3E800000u);
    EXPECT_EQ(changed.oil.bits, 0x3F400000u);
    EXPECT_EQ(race.cars[1].pedal_style, 2);
    EXPECT_NE(race.cars[0].oil.bits, 0x3F400000u);
}

// A record's changes to the start and to a judged run take each figure from its own field: the
// start's word, and a hit's kind and then its strength.
TEST(RacePlayback, AChangeToTheStartOrARunTakesEachFigureFromItsOwnField) {
    using collide::exact::Response;
    RaceSetup setup = crestpark("L0B0001", 1);
    sample::put_player_first(setup);
    setup.mode = Conductor::licence;
    {
        ExactRace race(setup);
        apply_change(race, {.kind = RaceChange::Kind::start_word, .a = 0x3F400000, .b = 7});
        EXPECT_EQ(race.flow_gate_scale.bits, 0x3F400000u);
    }
    const struct {
        std::uint32_t kind;
        float strength;
        bool touched;
    } hits[] = {
        {Response::kWall, 50'000, true},
        {Response::kWall, 100, false},
        {Response::kPair, 100, true},
    };
    for (const auto& hit : hits) {
        ExactRace race(setup);
        apply_change(race, {.kind = RaceChange::Kind::course_out,
                            .a = hit.kind,
                            .b = ee::from_host(hit.strength).bits});
        EXPECT_EQ((race.cars[0].course_out & kCarTouched) != 0, hit.touched)
            << "kind " << hit.kind << ", strength " << hit.strength;
    }
}

// A seek onto the frame of an extra step gives that step the pads it was recorded with.
TEST(RacePlayback, ASeekOntoAnExtraStepsFrameGivesItsPads) {
    RaceSetup setup = crestpark("ANST0001", 2);
    sample::put_player_first(setup);
    RaceRecord record = RaceRecord::of(setup, "crestpark");
    const PadFrame idle[] = {PadFrame{}, PadFrame{}};
    for (int frame = 0; frame < 10; ++frame) {
        record.add_frame(idle);
    }
    const PadFrame steered = {.flags = 1, .steer = 900};
    record.nested.push_back({.frame = 5, .pads = {steered, steered}});
    ExactRace race(record.setup(*setup.program, *setup.cars, setup.course));
    RacePlayback playback{.record = &record};
    playback.seek(5);
    playback.next(race);
    ASSERT_TRUE(race.extra_step_pads);
    std::array<PadFrame, 2> pads{};
    race.extra_step_pads(pads);
    EXPECT_EQ(pads[0], steered);
    EXPECT_EQ(pads[1], steered);
}

// A change for a car that does not race is dropped.
TEST(RacePlayback, DropsAChangeForACarThatDoesNotRace) {
    RaceSetup setup = crestpark("ANST0001", 3);
    sample::put_player_first(setup);
    ExactRace race(setup);
    const std::uint64_t before = race_hash(race);
    const auto beyond = static_cast<std::uint8_t>(race.cars.size());
    for (const RaceChange::Kind kind :
         {RaceChange::Kind::pedal_style, RaceChange::Kind::engine_condition}) {
        apply_change(race, {.kind = kind, .car = beyond, .a = 3, .b = 0x3F800000});
    }
    EXPECT_EQ(race_hash(race), before);
}

}  // namespace
}  // namespace trov::sim::exact
