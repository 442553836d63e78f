// How a run's recording is kept, completed and checked, which saved run becomes a ghost, and the
// licence tests' small rules.

#include <gtest/gtest.h>

#include "core/files/host_files.h"
#include "data/database/car_database.h"
#include "disc/db/id_hash.h"
#include "game/paints/custom_paints.h"
#include "game/state/game_state.h"
#include "race/replay/replay_recorder.h"
#include "race/screen/replays/demonstrations/licence_runs.h"
#include "race/screen/replays/ghosts/saved_ghosts.h"
#include "race/screen/replays/playback.h"
#include "race/screen/replays/recording/latched_replays.h"
#include "race/screen/replays/recording/recorded_colors.h"
#include "race/screen/replays/recording/run_recording.h"
#include "sim/record/race_record.h"
#include "tests/support/log_capture.h"
#include "tests/support/temp_dir.h"

namespace trov::race_screen {
namespace {

using race::ReplayKind;

/// "six" has six own paints and two custom ones after them: a plain colour and a livery.
race::CustomPaints six_with_custom_paints() {
    // The own paints take indices 0 to 5, so the custom ones added below are 6, the plain colour,
    // and 7, the livery. The tests name them by these numbers.
    race::CarColors colors;
    for (std::uint32_t id = 1; id <= 6; ++id) {
        colors.model_ids[db::id_hash("six")].push_back(id);
        colors.rgb_of[id] = id * 0x111111;
    }
    race::CustomPaints paints(colors);
    // The paints have to be added in this order, because a custom paint's index follows from its
    // place after the own ones.
    EXPECT_TRUE(paints.add({.model = "six", .color = 0x123456, .finish = 2}));
    EXPECT_TRUE(
        paints.add({.model = "six", .color = 0x654321, .finish = 4, .livery_id = "stripes/blue"}));
    return paints;
}

// Slot 0 is the player, and an opponent's slot is its index plus one. Cars without a custom paint
// are skipped but keep their slot, so the slots can have gaps.
TEST(RecordedColors, OnlyCustomPaintsInTheirCarsSlots) {
    const data::CarDatabase database;
    const race::CustomPaints paints = six_with_custom_paints();
    // Opponent a wears an own paint and c drives a car without paints, so both drop out. What
    // remains is the player in slot 0, b in slot 2 with the livery, and d in slot 4.
    const std::vector<PaintedCar> opponents = {
        {"a", "six", 3}, {"b", "six", 7}, {"c", "other", 6}, {"d", "six", 6}};
    const std::vector<race::Replay::CustomColor> colors =
        recorded_colors(database, paints, {"p", "six", 6}, opponents);
    ASSERT_EQ(colors.size(), 3u) << "own paints and unknown cars give nothing";
    EXPECT_EQ(colors[0],
              (race::Replay::CustomColor{
                  .slot = 0, .car = "six", .recreate = true, .rgb = 0x123456, .paint_index = 2}));
    EXPECT_EQ(colors[1].slot, 2);
    EXPECT_EQ(colors[1].livery, "stripes/blue");
    EXPECT_EQ(colors[1].rgb, 0x654321);
    EXPECT_EQ(colors[1].paint_index, 4);
    EXPECT_EQ(colors[2].slot, 4);
}

// The player's paint 0 is an own one and gives no entry. Of the 70 opponents, all in a custom
// paint, the first 64 are kept, in slots 1 to 64, and the last six are dropped.
TEST(RecordedColors, NoMoreOpponentsThanAFileHolds) {
    const data::CarDatabase database;
    const race::CustomPaints paints = six_with_custom_paints();
    const std::vector<PaintedCar> opponents(70, PaintedCar{"a", "six", 6});
    const std::vector<race::Replay::CustomColor> colors =
        recorded_colors(database, paints, {"p", "six", 0}, opponents);
    ASSERT_EQ(colors.size(), race::Replay::kMaxOpponents);
    EXPECT_EQ(colors.front().slot, 1);
    EXPECT_EQ(colors.back().slot, 64);
}

// Several facts can hold at once, so the order in which they are tested decides: online before two
// players, two players before a licence test, and a licence test before the menu's mode.
TEST(ReplayKind, InTheOrderOfItsTests) {
    struct Case {
        ReplayKindFacts facts;
        ReplayKind kind;
    };
    // Some facts count only together. A free run is practice when it comes from the menu and a
    // time trial otherwise, and a menu race with opponents is arcade or career by its mode.
    const Case cases[] = {
        {{.online = true, .two_player = true}, ReplayKind::online},
        {{.two_player = true, .licence = true}, ReplayKind::battle},
        {{.licence = true, .from_menu = true, .mode = "single_race"}, ReplayKind::license},
        {{.has_opponents = true}, ReplayKind::arcade},
        {{.from_menu = true, .has_opponents = true, .mode = "single_race"}, ReplayKind::arcade},
        {{}, ReplayKind::time_trial},
        {{.free_run = true}, ReplayKind::time_trial},
        {{.from_menu = true, .has_opponents = true, .free_run = true}, ReplayKind::practice},
        {{.from_menu = true, .mode = "go_machine_test"}, ReplayKind::practice},
        {{.from_menu = true, .has_opponents = true, .mode = "go_race"}, ReplayKind::career},
        {{.from_menu = true, .mode = "time_trial"}, ReplayKind::time_trial},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(replay_kind_of(c.facts), c.kind) << c.facts.mode;
    }
}

// Makes the smallest record that the tests need: one entry, a length in frames and the mode it was
// run in, which the ghost tests choose by.
std::shared_ptr<const sim::exact::RaceRecord> record_of(std::uint32_t frames,
                                                        sim::exact::Conductor mode) {
    auto record = std::make_shared<sim::exact::RaceRecord>();
    record->entries.resize(1);
    record->frames = frames;
    record->mode = mode;
    return record;
}

// The total time depends on the kind of run: the best lap when alone, the sum of the laps against
// opponents, and the stored result for an event. -1 means no time.
TEST(CompleteRecording, SummaryAndTheFrameCheck) {
    race::Replay replay;
    replay.inputs.resize(3);
    RecordingFacts facts;
    facts.lap_times = {60, 58};
    facts.kind = ReplayKind::arcade;
    // Without opponents the total is the best lap, the smaller of 60 and 58. With opponents,
    // below, it is their sum, 118.
    EXPECT_DOUBLE_EQ(complete_recording(replay, facts).total_time, 58);
    facts.has_opponents = true;
    facts.setup_flag = true;
    race::Replay done = complete_recording(replay, facts);
    EXPECT_DOUBLE_EQ(done.total_time, 118);
    EXPECT_EQ(done.laps, 2);
    EXPECT_EQ(done.kind, ReplayKind::arcade);
    EXPECT_EQ(done.setup_flag, true);
    // A stored event result replaces the sum of the laps: 117.5 is given, not 118.
    facts.event_result = true;
    facts.event_result_time = 117.5;
    EXPECT_DOUBLE_EQ(complete_recording(replay, facts).total_time, 117.5);
    // A menu event without a stored result has no time, whatever its laps add up to.
    facts.event_result_time = -1;
    EXPECT_DOUBLE_EQ(complete_recording(replay, facts).total_time, -1);
    // Clearing the facts leaves no laps, and without laps there is no best one, so the total is -1
    // and not 0.
    facts = {};
    EXPECT_DOUBLE_EQ(complete_recording(replay, facts).total_time, -1);

    // The record has four frames against the replay's three inputs. The mismatch is logged as a
    // warning and the replay is still returned.
    facts.record = record_of(4, sim::exact::Conductor::single_player);
    const test::LogCapture log;
    complete_recording(replay, facts);
    EXPECT_NE(log.warnings().find("Replay: the race has 4 frames, the run 3 ticks"),
              std::string::npos);
}

// The facts default to a replay that can play, so each case changes one of them and shows the
// refusal that this fact alone brings.
TEST(PlayRefusal, NoRecordOrNoDataOrAnotherVersion) {
    race::Replay replay;
    // A replay without a record is refused even when everything else is in order, for only the
    // record can be raced again.
    EXPECT_EQ(play_refusal(replay, {}), kNotThisDisc);
    replay.record = record_of(0, sim::exact::Conductor::single_player);
    EXPECT_FALSE(play_refusal(replay, {}));
    EXPECT_EQ(play_refusal(replay, {.program_data = false}), kNotThisDisc);
    EXPECT_EQ(play_refusal(replay, {.has_app = false}), kNotThisDisc);
    EXPECT_EQ(play_refusal(replay, {.fingerprint_known = false}), kOtherVersion);
}

TEST(LatchedReplays, LatchOncePutBackAndSaveTheGhostFirst) {
    LatchedReplays latched;
    int made = 0;
    // Numbers each recording as it is made, so a car's name tells which call produced the replay
    // now held.
    const auto recording = [&] {
        race::Replay replay;
        replay.car = "run " + std::to_string(++made);
        replay.inputs.resize(2);
        return replay;
    };
    // Any one of the three flags prevents latching. The recording is not even made, since the
    // first one latched below is still "run 1".
    latched.latch(true, false, false, recording);
    latched.latch(false, true, false, recording);
    latched.latch(false, false, true, recording);
    EXPECT_FALSE(latched.last_run_replay());
    latched.latch(false, false, false, recording);
    // A run is latched once: the second call must not replace the first.
    latched.latch(false, false, false, recording);
    ASSERT_TRUE(latched.last_run_replay());
    EXPECT_EQ(latched.last_run_replay()->car, "run 1");
    // Without a latched ghost the last run is the one to save. Once run 2 is latched as the ghost,
    // it comes before the last run.
    EXPECT_EQ(latched.ghost_to_save(), &*latched.last_run_replay());
    latched.latch_ghost(recording());
    EXPECT_EQ(latched.ghost_to_save(), &*latched.ghost_replay());

    race::ReplayRecorder recorder;
    race::Replay empty;
    empty.car = "own";
    // The replay set aside has a car but no inputs, and so counts as an empty run.
    latched.set_aside(empty);
    latched.latch_set_aside_run();
    EXPECT_EQ(latched.last_run_replay()->car, "run 1");  // an empty run is not latched as the last
    // Putting back hands the set-aside replay to the recorder even when it is empty, but an empty
    // one does not replace the last run. Afterwards nothing is left aside.
    latched.restore_pre_demo_run(recorder);
    EXPECT_EQ(recorder.replay.car, "own");
    EXPECT_EQ(latched.last_run_replay()->car, "run 1");
    EXPECT_FALSE(latched.backdrop_replay());
    // Run 3 has inputs, so putting it back also makes it the last run in place of run 1.
    latched.set_aside(recording());
    latched.restore_pre_demo_run(recorder);
    EXPECT_EQ(latched.last_run_replay()->car, "run 3");

    // A run behind the menu latches the run set aside; what the menu held before comes back only
    // where nothing is latched since.
    latched.set_aside(recording());
    latched.latch_set_aside_run();
    EXPECT_EQ(latched.last_run_replay()->car, "run 4");
    EXPECT_TRUE(latched.backdrop_replay()) << "it stays aside";
    // This passes run 5, which is ignored because run 4 is still latched. After the last run is
    // forgotten, run 6 is accepted.
    latched.restore_last_run(recording());
    EXPECT_EQ(latched.last_run_replay()->car, "run 4");
    latched.forget_last_run();
    latched.restore_last_run(recording());
    EXPECT_EQ(latched.last_run_replay()->car, "run 6");
    // With the ghost gone, the choice falls back to the last run.
    latched.forget_ghost();
    EXPECT_EQ(latched.ghost_to_save(), &*latched.last_run_replay());
}

// Start speed and position default to a standing start at the origin, so a test names them only
// for a run that must not match.
race::Replay saved(ReplayKind kind, double best_lap, double total, float start_speed = 0,
                   Vec3 start = {}) {
    race::Replay replay;
    replay.course = "harbour";
    replay.car = "car";
    replay.kind = kind;
    replay.best_lap = best_lap;
    replay.total_time = total;
    replay.start_speed = start_speed;
    replay.start.position = start;
    replay.record = record_of(0, sim::exact::Conductor::time_trial);
    return replay;
}

TEST(SavedGhosts, OnlyTheTenNewestOfTheCourseAndCar) {
    const test::TempDir dir;
    // Writes twelve runs, for days 10 to 21. The best lap is 100 minus the day, so the lap time
    // tells which file a replay was read from.
    for (int day = 10; day < 22; ++day) {
        dir.write("harbour_car_202601" + std::to_string(day) + "-120000.zv3replay",
                  saved(ReplayKind::time_trial, 100 - day, -1).serialize());
    }
    // A course whose name merely begins with the same letters. It is newer than the twelve and has
    // the best lap of 1, so it would show at the front if names were matched loosely.
    dir.write("harbourside_car_20260130-120000.zv3replay",
              saved(ReplayKind::time_trial, 1, -1).serialize());
    // The newest matching file cannot be read. It gives a warning and no run, yet still uses up
    // one of the ten places.
    dir.write("harbour_car_20260131-120000.zv3replay", "broken");
    const test::LogCapture log;
    const std::vector<race::Replay> runs = saved_runs(dir.path(), "harbour", "car");
    // The broken file counts as one of the ten, and the two oldest are left.
    ASSERT_EQ(runs.size(), 9u);
    // The runs come newest first. Days 21 down to 13 fill the nine places beside the broken file,
    // so the first best lap is 79 and the last is 87.
    EXPECT_DOUBLE_EQ(runs.front().best_lap, 100 - 21);
    EXPECT_DOUBLE_EQ(runs.back().best_lap, 100 - 13);
    EXPECT_NE(log.warnings().find("Replay harbour_car_20260131-120000.zv3replay"),
              std::string::npos);
}

// A saved run qualifies by its kind, a time above zero, and the same start speed and position as
// the run to come; the predicate can refuse it too. Among those left the shortest time wins.
TEST(SavedGhosts, TheFastestRunThatStartsAsThisOne) {
    const auto all = [](const race::Replay&) { return true; };
    const GhostWanted trial{.kind = ReplayKind::time_trial};
    // Runs 1 and 2 tie at 60 and the lower index, the newer run, is taken. Run 3 has no lap time,
    // run 4 is of another kind, run 5 starts rolling and run 6 starts elsewhere, so the faster
    // laps of the last three do not count.
    std::vector<race::Replay> runs = {
        saved(ReplayKind::time_trial, 61, 200),
        saved(ReplayKind::time_trial, 60, 300),
        saved(ReplayKind::time_trial, 60, 100),
        saved(ReplayKind::time_trial, 0, 0),
        saved(ReplayKind::arcade, 50, 50),
        saved(ReplayKind::time_trial, 55, 50, 22.2f),
        saved(ReplayKind::time_trial, 55, 50, 0, {1, 0, 0}),
    };
    std::optional<GhostChoice> choice = choose_saved_ghost(runs, trial, all);
    ASSERT_TRUE(choice);
    EXPECT_EQ(choice->index, 1u);  // a time trial by its best lap; the newer of equal times
    EXPECT_DOUBLE_EQ(choice->time, 60);

    // A race by its whole time.
    for (race::Replay& run : runs) {
        // Judged by whole time, the runs give 200, 300, 100, 0, 50, 50 and 50. The 0 is no time
        // and the last two start differently, which leaves index 4.
        run.kind = ReplayKind::arcade;
    }
    choice = choose_saved_ghost(runs, {.kind = ReplayKind::arcade}, all);
    ASSERT_TRUE(choice);
    EXPECT_EQ(choice->index, 4u);

    const auto none = [](const race::Replay&) { return false; };
    EXPECT_FALSE(choose_saved_ghost(runs, trial, none));

    // A best lap comes only from a saved free run.
    runs[2].record = record_of(0, sim::exact::Conductor::free_run);
    choice = choose_saved_ghost(runs, {.form = GhostForm::best_lap}, all);
    ASSERT_TRUE(choice);
    EXPECT_EQ(choice->index, 2u);
}

TEST(LicenceRuns, TitlesMedalsPrizesAndDemonstrations) {
    // The title is the class letters without a leading 0, a dash, and the number without its
    // zeros: "0S" and "0001" give S-1. A name of another length comes back unchanged.
    EXPECT_EQ(license_title("L0S0001"), "S-1");
    EXPECT_EQ(license_title("LIA0012"), "IA-12");
    EXPECT_EQ(license_title("L0S001"), "L0S001");

    // The medal decides first, 0 being gold and 2 bronze, with -1 for none ranked below them all.
    // The time matters only between equal medals, and an equal time does not beat the old one.
    EXPECT_TRUE(beats({1, 40}, std::nullopt));
    EXPECT_TRUE(beats({2, 40}, LicenceBest{-1, 30}));  // no medal is worse than bronze
    EXPECT_FALSE(beats({-1, 30}, LicenceBest{2, 40}));
    EXPECT_TRUE(beats({1, 39}, LicenceBest{1, 40}));
    EXPECT_FALSE(beats({1, 40}, LicenceBest{1, 40}));

    // The first argument counts unless it is -1; then the second is used, held to 2 at most, so
    // that 5 gives bronze.
    EXPECT_EQ(prize_medal_for(1, -1), 1);
    EXPECT_EQ(prize_medal_for(-1, 0), 0);
    EXPECT_EQ(prize_medal_for(-1, 5), 2);
    EXPECT_STREQ(prize_scene_path(1), "race/silver.prm");

    // Stands in for the disc and knows a single path. The "eu" test borrows the "tw" demonstration
    // where that exists; otherwise the path passed in is returned, even if the disc lacks it.
    const auto only_tw = [](const std::string& path) { return path == "demo/LCtw0101"; };
    EXPECT_EQ(demo_path("LCeu0101", "demo/LCeu0101", only_tw), "demo/LCtw0101");
    EXPECT_EQ(demo_path("LCeu0102", "demo/LCeu0102", only_tw), "demo/LCeu0102");
    EXPECT_EQ(demo_path("L0S0001", "demo/L0S0001", only_tw), "demo/L0S0001");
}

// The card names what the career holds for the test, so a gold won before the game was started
// again still shows, and a try of this screen only when it does better.
TEST(LicenceRuns, TheCardNamesTheCareersBestOrABetterTry) {
    const game::LicenseResult gold{0, 68.097};
    const game::LicenseResult silver{1, 75.5};
    // A default result means that a career exists but holds nothing for this test. A null pointer,
    // used in the last case, means no career at all.
    const game::LicenseResult none{};
    struct Case {
        const char* name;
        const game::LicenseResult* held;
        std::optional<LicenceBest> tried;
        std::int32_t medal;
        double time;
    };
    // A better medal wins before the time is looked at, and with equal medals the shorter time
    // wins, as 67.5 does against 68.097.
    const Case cases[] = {
        {"held gold, no try", &gold, std::nullopt, 0, 68.097},
        {"held gold, worse try", &gold, LicenceBest{1, 74.0}, 0, 68.097},
        {"held silver, gold try", &silver, LicenceBest{0, 67.0}, 0, 67.0},
        {"held gold, faster gold", &gold, LicenceBest{0, 67.5}, 0, 67.5},
        {"nothing held, a try", &none, LicenceBest{2, 80.0}, 2, 80.0},
        {"no career, a try", nullptr, LicenceBest{1, 75.0}, 1, 75.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::optional<LicenceBest> best = card_licence_best(c.held, c.tried);
        ASSERT_TRUE(best.has_value());
        EXPECT_EQ(best->medal, c.medal);
        EXPECT_DOUBLE_EQ(best->time, c.time);
    }
    // The card stays empty when nothing is held and there is no try, and also when the try earned
    // no medal.
    EXPECT_FALSE(card_licence_best(&none, std::nullopt).has_value());
    EXPECT_FALSE(card_licence_best(&none, LicenceBest{-1, 90.0}).has_value());
}

}  // namespace
}  // namespace trov::race_screen

namespace trov::race_screen {
namespace {

// Each call to next_inputs hands out one recorded tick. After the last one the inputs are neutral,
// except that the gearbox setting stays as last recorded, here manual.
TEST(Playback, FeedsTheRecordedTicksThenNeutralInputsInTheLastGearbox) {
    race::Replay replay;
    replay.course = "crestpark";
    replay.car = "car";
    sim::ControlInputs first;
    first.throttle = 1;
    sim::ControlInputs second;
    second.steer = -0.5f;
    second.automatic = false;
    replay.inputs = {first, second};
    replay.record = record_of(2, sim::exact::Conductor::single_player);
    replay.final_position = {1, 2, 3};

    Playback playback;
    EXPECT_FALSE(playback.record());
    const test::LogCapture log;
    playback.begin(replay);
    // The start is told only once the race to watch is built.
    EXPECT_EQ(log.text().find("Replay: crestpark"), std::string::npos);
    playback.log_start();
    // Two ticks of a sixtieth of a second are about 0.03 s, which is printed as 0.0.
    EXPECT_NE(log.text().find("Replay: crestpark / car, 2 ticks (0.0 s)"), std::string::npos);
    EXPECT_TRUE(playback.playing());
    // Compares shared pointers: playback holds the same record as the replay, not a copy of it.
    EXPECT_EQ(playback.record(), replay.record);
    EXPECT_FLOAT_EQ(playback.next_inputs().throttle, 1);
    EXPECT_FALSE(playback.at_end());
    EXPECT_FLOAT_EQ(playback.next_inputs().steer, -0.5f);
    EXPECT_TRUE(playback.at_end());
    const sim::ControlInputs after = playback.next_inputs();
    EXPECT_FLOAT_EQ(after.steer, 0);
    EXPECT_FALSE(after.automatic);
    // The third call was past the end and did not advance the count, which stays at the number of
    // recorded ticks.
    EXPECT_EQ(playback.tick(), 2u);
    EXPECT_TRUE(playback.final_position_matches({1, 2, 3}));
    // A difference of a thousandth on one axis is already a mismatch, so the check notices a
    // replay that drifts only slightly.
    EXPECT_FALSE(playback.final_position_matches({1, 2, 3.001f}));

    Playback::log_race_check(true);
    Playback::log_race_check(std::nullopt);
    EXPECT_NE(log.text().find("Replay: end, the race matches the recording"), std::string::npos);
    playback.stop();
    // Stopping lets go of the record, so a later race cannot pick up that of the replay watched
    // before.
    EXPECT_FALSE(playback.record());
}

}  // namespace
}  // namespace trov::race_screen
