// Record places, the keys of career lists, course records from saved replays, the logger's laps
// and the options list's rows.

#include <gtest/gtest.h>

#include "race/replay/replay.h"
#include "race/replay/replay_storage.h"
#include "race/screen/results/race_texts.h"
#include "race/screen/results/records/records.h"
#include "sim/record/race_record.h"
#include "tests/support/allocations/allocation_count.h"
#include "tests/support/log_capture.h"
#include "tests/support/temp_dir.h"

namespace trov::race_screen {
namespace {

// Checks how a time or speed is ranked, which key a run's record list has, how course records are
// gathered from replay files, how laps are logged, and which row of the options list a point falls
// on. Most tests call a plain function with facts they change step by step, so the order of the
// lines within a test matters. The course records need real files, which write_replay puts in a
// temporary directory. The lap logger keeps state between calls: samples gather in the current lap
// until finish_lap closes it.
TEST(RecordRank, TiesRankAheadAndAFullListCanBeMissed) {
    const std::vector<double> times = {50, 51, 52};
    // The rank is a zero-based index. 52 equals the last entry and takes its place, 2, while 53 is
    // slower than all three and goes to 3, just past the end.
    EXPECT_EQ(record_rank(times, 52, false), 2);
    EXPECT_EQ(record_rank(times, 49, false), 0);
    EXPECT_EQ(record_rank(times, 53, false), 3);
    // With the last argument true, higher is better and the list runs downwards.
    const std::vector<double> speeds = {250, 240, 230};
    EXPECT_EQ(record_rank(speeds, 230, true), 2);
    EXPECT_EQ(record_rank(speeds, 260, true), 0);
    const std::vector<double> full(12, 50.0);
    // Twelve entries fill the list, so a slower 51 gets -1 instead of index 12, yet a tie at 50
    // still enters at 0.
    EXPECT_EQ(record_rank(full, 51, false), -1);
    EXPECT_EQ(record_rank(full, 50, false), 0);
}

TEST(RecordFinish, TheSessionBestToTheMillisecond) {
    // 60.0004 s is 60000 ms, level with the session's best, and level counts as a record; 60.002 s
    // is 2 ms too slow.
    RecordFinish finish{.finished = true, .time = 60.0004, .session_best = 60.0};
    EXPECT_TRUE(sets_record(finish));
    finish.time = 60.002;
    EXPECT_FALSE(sets_record(finish));
    // A negative session best means that there is none yet, so the same 60.002 s now sets a
    // record.
    finish.session_best = -1;
    EXPECT_TRUE(sets_record(finish));
    EXPECT_FALSE(locks_retry(finish));
    finish.retry_lock = 1;
    EXPECT_TRUE(locks_retry(finish));
    finish.playback = true;
    EXPECT_FALSE(sets_record(finish));
    EXPECT_FALSE(sets_record({.finished = true, .time = -1}));
}

TEST(RecordsKey, ByTheKindOfRun) {
    RecordsKeyFacts facts{.career_run = true, .event_code = "AT050003", .course = "harbour"};
    EXPECT_EQ(records_key(facts), "");
    facts.mode = "time_trial";
    facts.event_trial = 2;
    EXPECT_EQ(records_key(facts), "at:AT050003");
    // Without an event trial the course trial gives the key: 4 leads to AT050001, although
    // event_code still reads AT050003.
    facts.event_trial = -1;
    facts.course_trial = 4;
    EXPECT_EQ(records_key(facts), "at:AT050001");
    facts.mode = "go_free_run";
    EXPECT_EQ(records_key(facts), "ct:harbour");
    facts.mode = "go_machine_test";
    EXPECT_EQ(records_key(facts), "mt:AT050003");
    // The licence flag outranks the mode, which is still go_machine_test here.
    facts.licence = true;
    facts.licence_event = "L0S0001";
    EXPECT_EQ(records_key(facts), "lic:L0S0001");
    facts.career_run = false;
    EXPECT_EQ(records_key(facts), "");
}

// Names the car after the last two characters of the file name, so that a test can tell which file
// an entry came from. The name needs at least two characters, or substr throws.
std::string write_replay(const test::TempDir& dir, const std::string& name,
                         const std::string& course, double best_lap) {
    race::Replay replay;
    replay.course = course;
    replay.car = "car_" + name.substr(name.size() - 2);
    replay.best_lap = best_lap;
    auto record = std::make_shared<sim::exact::RaceRecord>();
    record->entries.resize(1);
    replay.record = record;
    return dir.write(name + ".zv3replay", replay.serialize());
}

TEST(CourseRecords, FastestFirstOfTheCourseOnly) {
    const test::TempDir dir;
    const std::string first = write_replay(dir, "harbour_a_20260101-100000_01", "harbour", 62);
    std::string error;
    // Reading one file back first shows that the written replays are valid, so a short list below
    // can't come from a broken fixture.
    ASSERT_TRUE(race::read_replay_file(first, &error)) << error;
    write_replay(dir, "harbour_a_20260102-100000_02", "harbour", 60);
    write_replay(dir, "harbour_b_20260103-100000_03", "harbour", -1);
    write_replay(dir, "crestpark_a_20260104-100000_04", "crestpark", 50);
    dir.write("harbour_x_20260105-100000_05.zv3replay", "not a replay");
    const test::LogCapture log;
    // Of the five files two remain: one has no best lap (-1), one is of another course although
    // its 50 would be fastest, and one can't be read and is named in a warning.
    const std::vector<RecordEntry> entries = course_records(dir.path(), "harbour", 12, 40);
    ASSERT_EQ(entries.size(), 2u) << log.warnings();
    EXPECT_DOUBLE_EQ(entries[0].best_lap, 60);
    EXPECT_EQ(entries[0].car, "car_02");
    EXPECT_DOUBLE_EQ(entries[1].best_lap, 62);
    EXPECT_NE(log.warnings().find("Records: harbour_x"), std::string::npos);
    EXPECT_EQ(course_records(dir.path(), "harbour", 1, 40).size(), 1u);
}

TEST(LapLogger, KeepsTheLastAndTheFastestLap) {
    LapLogger logger;
    logger.sample(1, 100, 1, 0, 5, 6);
    logger.finish_lap(61);
    ASSERT_TRUE(logger.best);
    EXPECT_DOUBLE_EQ(logger.best->lap_time, 61);
    // finish_lap moves the samples on and leaves the current lap empty, with -1 as its time.
    EXPECT_TRUE(logger.current.empty());
    EXPECT_DOUBLE_EQ(logger.current.lap_time, -1);
    logger.sample(2, 110, 1, 0, 5, 6);
    logger.finish_lap(63);
    EXPECT_DOUBLE_EQ(logger.last.lap_time, 63);
    EXPECT_DOUBLE_EQ(logger.best->lap_time, 61);
    logger.finish_lap(50);  // an empty lap changes nothing
    EXPECT_DOUBLE_EQ(logger.best->lap_time, 61);
}

// A lap of twelve minutes keeps within the room of three, at a quarter of the rate, from the line
// to the line: nothing allocates after the first sample, the lap's end included.
TEST(LapLogger, ALapLongerThanItsRoomIsThinnedInPlace) {
    LapLogger logger;
    logger.sample(0, 0, 0, 0, 0, 0);
    const std::size_t before = test::allocation_count();
    // Four times the room forces two thinnings, each doubling the step between kept samples: 1, 2,
    // then 4 ticks.
    constexpr std::size_t kTicks = 4 * LapLogger::kLapRoom;
    for (std::size_t tick = 1; tick < kTicks; ++tick) {
        const auto at = static_cast<float>(tick);
        logger.sample(at, at, 1, 0, -at, 2 * at);
    }
    logger.finish_lap(720);
    EXPECT_EQ(test::allocation_count(), before);
    const race::LapTrace& lap = logger.last;
    ASSERT_EQ(lap.distance.size(), lap.pos_z.size());
    EXPECT_LE(lap.distance.size(), LapLogger::kLapRoom);
    EXPECT_GE(lap.distance.size(), LapLogger::kLapRoom / 2);
    EXPECT_EQ(lap.distance.front(), 0);
    // The last tick is kTicks - 1, and the last multiple of 4 up to it is kTicks - 4.
    EXPECT_GE(lap.distance.back(), static_cast<float>(kTicks - 4));
    for (std::size_t i = 1; i < lap.distance.size(); ++i) {
        ASSERT_EQ(lap.distance[i] - lap.distance[i - 1], 4) << i;
        ASSERT_EQ(lap.pos_z[i], 2 * lap.distance[i]) << i;
    }
    // The next lap is sampled every tick again.
    logger.sample(0, 0, 0, 0, 0, 0);
    logger.sample(1, 0, 0, 0, 0, 0);
    // At the old step of 4 the second sample would have been dropped.
    EXPECT_EQ(logger.current.distance.size(), 2u);
}

TEST(OptionListRow, RowsAndTheGapsBetweenThem) {
    const PanelRect page{0, 0, 640, 448};
    // Bars are 28 units high and start 34 apart: 96 to 124, then 130 to 158. The lower edge is
    // outside the bar, and the 6 units between two bars belong to no row.
    EXPECT_EQ(option_list_row(3, 200, 96, page), 0);
    EXPECT_EQ(option_list_row(3, 200, 123.9f, page), 0);
    EXPECT_EQ(option_list_row(3, 200, 124, page), -1);
    EXPECT_EQ(option_list_row(3, 200, 130, page), 1);
    EXPECT_EQ(option_list_row(3, 200, 157.9f, page), 1);
    EXPECT_EQ(option_list_row(3, 119, 110, page), -1);
    EXPECT_EQ(option_list_row(3, 520, 110, page), -1);
    // A height of 144 lies in the second bar's band, but this list has only one row.
    EXPECT_EQ(option_list_row(1, 200, 144, page), -1);
    EXPECT_EQ(option_list_row(3, 200, 110, {0, 0, 0, 448}), -1);
    // Scaled into a rectangle of its own.
    EXPECT_EQ(option_list_row(3, 10 + 100, 20 + 65, {10, 20, 320, 224}), 1);
}

TEST(RaceTexts, WithoutADiscTheFallbackAnswers) {
    RaceTexts texts;
    EXPECT_EQ(texts.text(nullptr, "US", "SHORTMENU_LAPS_SINGLE", "Lap", true), "Lap");
}

}  // namespace
}  // namespace trov::race_screen
