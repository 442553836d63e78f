// The small rules that an event's record and the grid are read by.

#include <gmock/gmock.h>

#include "core/ee/ps2.h"
#include "core/maths/random.h"
#include "data/database/car_database.h"
#include "sim/event/event_start.h"
#include "sim/event/grid_order.h"
#include "sim/event/license.h"
#include "sim/event/opponent_pool.h"
#include "sim/event/wear_scale.h"
#include "sim/race/flow/race_flow.h"

namespace trov::race {
namespace {

using testing::ElementsAre;
using namespace sim::exact::config_at;

// Makes one draw by hand: a single random number scaled by the slot count and cut to an integer,
// so 0.75 of 6 slots gives 4. The tests run it on a copy of the generator to follow what draw_pool
// takes.
std::uint32_t raw_draw(GameRandom& random, std::size_t slots) {
    return ps2::to_int(ps2::mul(random.rand01(), static_cast<float>(slots)));
}

TEST(OpponentPool, DrawsEachFreeSlotOnceThenWhateverComes) {
    GameRandom random;
    // The copy starts from the same state, so its draws can be set against those of the pool.
    GameRandom copy = random;
    const std::vector<std::uint32_t> slots = draw_pool(random, std::vector<bool>(6), 8);
    ASSERT_EQ(slots.size(), 8u);
    std::vector<std::uint32_t> first(slots.begin(), slots.begin() + 6);
    // The order of the first six is random, so they are sorted to show that each slot from 0 to 5
    // came up once.
    std::ranges::sort(first);
    EXPECT_THAT(first, ElementsAre(0, 1, 2, 3, 4, 5));
    // The first six draws used one number each, whatever slot they ended on. Skipping six numbers
    // brings the copy level with the seventh draw.
    for (int i = 0; i < 6; ++i) {
        raw_draw(copy, 6);
    }
    EXPECT_EQ(slots[6], raw_draw(copy, 6));
    EXPECT_EQ(slots[7], raw_draw(copy, 6));
    // Equal states show that eight draws took exactly eight numbers, so a draw that lands on a
    // taken slot does not ask for another.
    EXPECT_EQ(random.state, copy.state);

    // With every slot taken each draw is its own raw index; a draw of none takes no number.
    const std::vector<std::uint32_t> taken = draw_pool(random, std::vector<bool>(5, true), 3);
    for (const std::uint32_t slot : taken) {
        EXPECT_EQ(slot, raw_draw(copy, 5));
    }
    EXPECT_TRUE(draw_pool(random, std::vector<bool>(5), 0).empty());
    EXPECT_EQ(random.state, copy.state);
}

TEST(GridOrder, SlowerFiguresStartFurtherBackAndTiesKeepTheirOrder) {
    const std::int32_t figures[] = {10, 8, 8, 12};
    // The result holds a place for each car, not a list of cars in order: the 10 gets place 2, the
    // two 8s get 0 and 1 as they came, and the 12 gets 3.
    EXPECT_THAT(zv_grid_places(figures), ElementsAre(2, 0, 1, 3));
    EXPECT_EQ(zv_grid_figure(1200, 0), INT32_MAX);
    // 1250 / 200 is 6.25, and the fraction is dropped.
    EXPECT_EQ(zv_grid_figure(1250, 200), 6);
}

TEST(WearScale, ShortensTheStagesAndKeepsThemApart) {
    const data::CarDatabase none;
    struct Case {
        int multiplier;
        int end, first, second;
    };
    // Stages are divided and rounded up, then pushed apart. By 3, the stages 10, 20 and 30 become
    // 4, 7 and 10. By 30 all three come to 1, so the second knee moves to 2 and the end to 3.
    for (const Case& c : {Case{3, 10, 4, 7}, Case{30, 3, 1, 2}, Case{1, 30, 10, 20}}) {
        sim::exact::RaceConfig config{};
        config[kWearEnd] = 30;
        config[kWearFirstKnee] = 10;
        config[kWearSecondKnee] = 20;
        config[kWearStart] = 5;
        apply_wear_x(config, c.multiplier, none);
        EXPECT_EQ(config[kWearEnd], c.end) << c.multiplier;
        EXPECT_EQ(config[kWearFirstKnee], c.first) << c.multiplier;
        EXPECT_EQ(config[kWearSecondKnee], c.second) << c.multiplier;
        // Adding the multiplier less one before the division rounds up. The start may equal the
        // first knee: by 30 both are 1.
        EXPECT_EQ(config[kWearStart], (5 + c.multiplier - 1) / c.multiplier);
    }
    // With no wear in the configuration and no event to borrow from, nothing is written.
    sim::exact::RaceConfig off{};
    apply_wear_x(off, 2, none);
    EXPECT_EQ(off, sim::exact::RaceConfig{});
}

TEST(WearScale, AnEventWithoutWearBorrowsTheCurveOfAWholeRecordOnly) {
    using namespace data::event_field;
    // Filling the record with 0x10 makes its wear fields non-zero, so a borrowed curve shows up in
    // the configuration. The events only view these bytes, so the buffer has to outlive their use.
    Bytes whole(kSize, 0x10);
    data::CarDatabase db;
    db.events.push_back({.label = "E1", .record = ByteSpan(whole).first(kSize - 1)});
    sim::exact::RaceConfig config{};
    apply_wear_x(config, 2, db);
    EXPECT_EQ(config, sim::exact::RaceConfig{}) << "a record a byte short has no wear";
    // The short record stays in front of the whole one, so the search has to pass over it.
    db.events.push_back({.label = "E2", .record = whole});
    apply_wear_x(config, 2, db);
    EXPECT_NE(config[kWearEnd], 0);
}

TEST(Licence, MedalsAndOutcomes) {
    const LicenseTimes times{.gold = 55000, .silver = 60000, .bronze = -1};
    // Times are held in milliseconds and a run comes in seconds, rounded to the nearest one:
    // 55.0004 is 55000 and still gold, 55.0006 is 55001 and silver.
    EXPECT_EQ(license_medal(times, 55.0004), 0);
    EXPECT_EQ(license_medal(times, 55.0006), 1);
    // A time of -1 means there is none to beat, so no bronze is given here.
    EXPECT_EQ(license_medal(times, 70), kNoMedal);
    EXPECT_EQ(license_medal(times, -1), kNoMedal);

    // The graded run takes its time from the 58000 milliseconds, not from the 99 seconds passed
    // last.
    const LicenseRun silver = license_outcome(3, 58000, true, 99);
    EXPECT_EQ(silver.medal, 1);
    EXPECT_DOUBLE_EQ(silver.time, 58);
    EXPECT_EQ(license_outcome(-1, 0, false, 5).state, LicenseRun::State::failed);
    EXPECT_EQ(license_outcome(0, 0, true, 71.5).reason, "over the times");
    EXPECT_DOUBLE_EQ(license_outcome(0, 0, true, 71.5).time, 71.5);

    // The three times fill the last twelve bytes, four each from 452. Gold stays zero, which reads
    // as -1, and a record one byte shorter yields no silver time either.
    Bytes record(464);
    record[452 + 4] = 1;  // silver: one minute
    const LicenseTimes read = license_times(record);
    EXPECT_EQ(read.gold, -1);
    EXPECT_EQ(read.silver, 60000);
    EXPECT_EQ(license_times(ByteSpan(record).first(463)).silver, -1);
}

TEST(Licence, ARunTheFlowLeftUngradedIsGradedByTheTestsTimes) {
    // The flow grades only a run that the player drives alone: -2 is its "none", -1 off the course.
    struct Case {
        int grade;
        // A negative value means the run has no time, which makes an ungraded run a failed one.
        double seconds;
        bool over_times;
        LicenseRun::State state;
        std::int32_t medal;
        double time;
        const char* reason;
    };
    // A time equal to a medal's limit earns it, as 60.0 does for silver. 70.0006 rounds to 70001
    // milliseconds, one past bronze, and is reported as 70.001.
    const LicenseTimes times{.gold = 55000, .silver = 60000, .bronze = 70000};
    const Case cases[] = {
        {-2, 54.321, false, LicenseRun::State::finished, 0, 54.321, ""},
        {-2, 60.0, false, LicenseRun::State::finished, 1, 60.0, ""},
        {-2, 70.0006, true, LicenseRun::State::finished, kNoMedal, 70.001, "over the times"},
        {-2, -1, true, LicenseRun::State::failed, kNoMedal, -1, "out of the course"},
        {-1, -1, true, LicenseRun::State::failed, kNoMedal, -1, "out of the course"},
        // A graded run keeps the flow's grade and time, whatever the times say.
        {3, 50.0, false, LicenseRun::State::finished, 1, 58.0, ""},
    };
    for (const Case& c : cases) {
        // The 58000 is the flow's own time and shows only in the graded case, where grade 3 gives
        // silver although 50 seconds would have been gold by the table.
        const LicenseRun run = license_result(times, c.grade, 58000, c.over_times, c.seconds);
        EXPECT_EQ(run.state, c.state) << c.grade << " " << c.seconds;
        EXPECT_EQ(run.medal, c.medal) << c.grade << " " << c.seconds;
        EXPECT_DOUBLE_EQ(run.time, c.time) << c.grade << " " << c.seconds;
        EXPECT_EQ(run.reason, c.reason) << c.grade << " " << c.seconds;
    }
}

TEST(GridOrder, ACarWithoutPowerStartsLastAndOneOfAUnitOnWeightAlone) {
    // The figure is the first value divided by the second, so a divisor of 1 leaves 1200. Zero or
    // less gives the largest figure, which puts the car at the back.
    EXPECT_EQ(zv_grid_figure(1200, 1), 1200);
    EXPECT_EQ(zv_grid_figure(1200, -5), INT32_MAX);
}

TEST(WearScale, StagesStayApartAtEveryEdgeAndAMultiplierBelowOneKeepsThem) {
    const data::CarDatabase none;
    struct Case {
        int multiplier;
        std::uint8_t start, first, second, end;  ///< Before, and after below.
        std::uint8_t to_start, to_first, to_second, to_end;
    };
    // By 2, the empty knees rise to 1 and 2 below an end of 5. At 255, the most a byte holds, the
    // end cannot move up, so the knees move down to 254 and 253. By 4, both knees come to 3 and
    // the second goes to 4. Multipliers of 0 and -3 change nothing.
    for (const Case& c :
         {Case{2, 0, 0, 0, 9, 0, 1, 2, 5}, Case{1, 9, 255, 255, 255, 9, 253, 254, 255},
          Case{4, 8, 9, 9, 30, 2, 3, 4, 8}, Case{0, 5, 10, 20, 30, 5, 10, 20, 30},
          Case{-3, 5, 10, 20, 30, 5, 10, 20, 30}}) {
        sim::exact::RaceConfig config{};
        config[kWearStart] = c.start;
        config[kWearFirstKnee] = c.first;
        config[kWearSecondKnee] = c.second;
        config[kWearEnd] = c.end;
        apply_wear_x(config, c.multiplier, none);
        EXPECT_EQ(std::tuple(config[kWearStart], config[kWearFirstKnee], config[kWearSecondKnee],
                             config[kWearEnd]),
                  std::tuple(c.to_start, c.to_first, c.to_second, c.to_end))
            << "x" << c.multiplier << " of " << int{c.first} << ", " << int{c.second} << ", "
            << int{c.end};
    }
}

TEST(Licence, MedalsFromTheFirstMillisecondAndOutcomesAtEachGrade) {
    const LicenseTimes times{.gold = 1, .silver = 2, .bronze = 3};
    EXPECT_EQ(license_medal(times, 0), 0);
    EXPECT_EQ(license_medal(times, 0.001), 0);
    EXPECT_EQ(license_medal(times, 0.002), 1);
    EXPECT_EQ(license_medal(times, 0.003), 2);
    EXPECT_EQ(license_medal(times, 0.004), kNoMedal);
    EXPECT_EQ(license_medal({.gold = 0, .silver = 2, .bronze = 3}, 0), 1) << "no gold time";

    // Grades 2, 3 and 4 give medals 0, 1 and 2; grades 1 and 5 give none.
    EXPECT_EQ(license_outcome(2, 51000, false, 9).medal, 0);
    EXPECT_EQ(license_outcome(4, 51000, false, 9).medal, 2);
    EXPECT_EQ(license_outcome(5, 51000, false, 9).medal, kNoMedal);
    EXPECT_EQ(license_outcome(1, 51000, false, 9).medal, kNoMedal);
    // Grade 1 takes the seconds passed last rather than the 51000 milliseconds.
    EXPECT_DOUBLE_EQ(license_outcome(1, 51000, false, 9).time, 9);

    // Zero seconds is a valid time, so this run finishes and wins gold.
    const LicenseRun at_once = license_result(times, -2, 0, false, 0);
    EXPECT_EQ(at_once.state, LicenseRun::State::finished);
    EXPECT_EQ(at_once.medal, 0);
}

TEST(EventStart, ARecordThatHoldsTheStartTypeGivesItsStart) {
    using namespace data::event_field;
    // The record ends just before the start type, so the ten-second start is used and the
    // countdown of 7 is ignored.
    Bytes record(kStartType, 0);
    record[kCountdown] = 7;
    data::Event event{.record = record};
    EXPECT_EQ(event_start(event).type, sim::exact::kStartAfterTenSeconds);
    EXPECT_EQ(event_start(event).start_count, 10);
    record.push_back(static_cast<std::uint8_t>(sim::exact::kStartAfterCountdown));
    // The event views the vector, and growing it can move its bytes and leaves the view at its old
    // length, so the view is taken again.
    event.record = record;
    EXPECT_EQ(event_start(event).type, sim::exact::kStartAfterCountdown);
    EXPECT_EQ(event_start(event).start_count, 7);
}

// A demo starts rolling in a time trial or a free run, at once in a free practice or from a running
// start, and otherwise as its event has it.
TEST(EventStart, ADemoStartsAsItsModeAndItsRunUpHaveIt) {
    using namespace data::event_field;
    using sim::exact::Conductor;
    Bytes record(kStartType + 1, 0);
    record[kStartType] = static_cast<std::uint8_t>(sim::exact::kStartAfterFourSeconds);
    data::Event event{.record = record};
    EXPECT_EQ(demo_start_type(event, Conductor::time_trial), sim::exact::kStartRolling);
    EXPECT_EQ(demo_start_type(event, Conductor::free_run), sim::exact::kStartRolling);
    EXPECT_EQ(demo_start_type(event, Conductor::free_practice), sim::exact::kStartAtOnce);
    EXPECT_EQ(demo_start_type(event, Conductor::single_player), sim::exact::kStartAfterFourSeconds);
    // The run-up speed turns the single player's four-second start into one at once, but the free
    // run still starts rolling: its mode decides first.
    record[kRunUpSpeed] = 60;
    event.record = record;
    EXPECT_EQ(demo_start_type(event, Conductor::single_player), sim::exact::kStartAtOnce);
    EXPECT_EQ(demo_start_type(event, Conductor::free_run), sim::exact::kStartRolling);
}

TEST(OpponentPool, EachEntrySlotHasAColourAndNoneBeyond) {
    using namespace data::event_field;
    // The 64 bytes after the last slot hold the same 0x11 pattern. Reading one slot too far would
    // therefore give 0x11111111, so the -1 below shows that the slot number itself is checked.
    Bytes record(kEntryColors + 4 * kEntrySlots + 64, 0x11);
    const data::Event event{.record = record};
    EXPECT_EQ(pool_color_id(event, 0), 0x11111111);
    EXPECT_EQ(pool_color_id(event, kEntrySlots - 1), 0x11111111);
    EXPECT_EQ(pool_color_id(event, kEntrySlots), -1);
    EXPECT_EQ(pool_color_id(event, -1), -1);
}

}  // namespace
}  // namespace trov::race
