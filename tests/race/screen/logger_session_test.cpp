/*
 * Checks that the data logger turns recorded laps into traces and finds its way back to any place
 * in them. RecordedLap drives a real lap and keeps the replay with what is needed to run it again.
 * A replay is then logged either by the analysis race, which can hold a second car beside the
 * first and is jumped through by table entries, or by re-running it alone, where a seek plays up
 * to a frame. LoggerSession::setup chooses between the two and returns the first seek. The laps
 * are shared by the tests, so a test changes copies only.
 */
#include "race/screen/analyzer/logger_session.h"

#include <gtest/gtest.h>

#include "race/screen/analyzer/analyzer_session.h"
#include "race/screen/drive/line_follower.h"
#include "sim/field/exact_services.h"
#include "sim/race/exact_race.h"
#include "sim/race/flow/snapshot.h"
#include "sim/record/race_record.h"
#include "tests/race/screen/sample_race.h"

namespace trov::race_screen {
namespace {

using test::SampleRace;

/// A lap of the sample course driven by the computer, stored with what re-runs it.
struct RecordedLap {
    // Kept beside the replay because the re-run uses this race's track and course data.
    SampleRace race;
    race::Replay replay;
    LoggerRace rerun;

    /// On the course's line, from the pad at `speed`, as a player drives it: only such a run is
    /// logged. With the computer at the wheel nobody touches the pad.
    void drive_a_lap(float speed, bool computer) {
        const LineDrive drive{.speed = speed};
        // At 60 ticks a second this gives the car 240 seconds, or 14,400 ticks, to finish. The
        // loop normally ends with the first lap time; the limit keeps a car that never gets round
        // from running for ever.
        for (int tick = 0; tick < 240 * 60 && race.run.tally().lap_times().empty(); ++tick) {
            const sim::exact::ExactRace* exact = race::exact_race_of(*race.run.active_field());
            const sim::ControlInputs inputs =
                computer ? sim::ControlInputs{} : line_inputs(exact, 0, drive);
            // The car moves before the run looks at it, and the lap time that ends the loop comes
            // out of the second call.
            race.run.player_vehicle()->step(inputs, race.run.fixed_step().step);
            race.run.after_step(race.run.fixed_step().step, race.mode);
        }
        // An assertion of this kind returns from the function it stands in, which a constructor
        // does not permit, so the driving has a method of its own.
        ASSERT_EQ(race.run.tally().lap_times().size(), 1u);
    }

    /// The car drives on for `ticks` more, as a recording goes on behind the result.
    void drive_on(int ticks) {
        for (int tick = 0; tick < ticks; ++tick) {
            race.run.player_vehicle()->step(sim::ControlInputs{}, race.run.fixed_step().step);
            race.run.after_step(race.run.fixed_step().step, race.mode);
        }
    }

    // The order matters: the recording is taken after drive_on, so that the extra ticks are part
    // of it.
    explicit RecordedLap(const std::string& preset, float speed = 90, int ticks_after = 0) {
        const Launch launch = SampleRace::launch(preset);
        race.build(launch);
        drive_a_lap(speed, launch.plan.auto_drive);
        drive_on(ticks_after);
        replay.course = launch.course()->name;
        // The launch may have no car entry, and the replay then carries an empty name.
        replay.car = launch.car() ? launch.car()->id : std::string();
        replay.record = race::exact_recording(*race.run.active_field());
        const FieldRequest request{.database = &SampleRace::database(),
                                   .vfs = &SampleRace::vfs(),
                                   .course_bytes = race.course};
        rerun.track = race.run.track();
        rerun.database = &SampleRace::database();
        // Made from the same launch, mode and course as the race itself, so that the re-run starts
        // out under the conditions of the recorded one.
        rerun.options = race.run.exact_options(launch, race.mode, request);
        rerun.program_loaded = race.run.program_data() != nullptr;
    }
};

RecordedLap& time_trial() {
    // Driven once, at the first call, and kept until the program ends. Driving a lap takes
    // thousands of steps, so the tests share it instead of each driving their own.
    static RecordedLap lap("course=crestpark,laps=1");
    return lap;
}

/// A lap of the same course that the computer drove in the player's place.
RecordedLap& computer_lap() {
    // With auto=1 the plan says that the computer drives, and drive_a_lap then sends empty inputs.
    static RecordedLap lap("course=crestpark,laps=1,auto=1");
    return lap;
}

/// The time trial's lap, recorded on for ten seconds after the finish.
RecordedLap& lap_and_after() {
    // The course and speed are the same as in time_trial(), so the two recordings differ just by
    // the 600 ticks after the finish.
    static RecordedLap lap("course=crestpark,laps=1", 90, 600);
    return lap;
}

/// A slower lap of the same course from the pad.
RecordedLap& slow_lap() {
    // The lower speed gives a lap time that can be told apart from the 90 of the other pad lap.
    static RecordedLap lap("course=crestpark,laps=1", 70);
    return lap;
}

/// The lap's replay with its record made a free run's, which is not the analysis race.
race::Replay free_run_of(const RecordedLap& lap) {
    race::Replay free_run = lap.replay;
    // The copied replay still points at the same record. Changing the mode there would change the
    // shared lap for the other tests, so the record itself is copied first.
    auto record = std::make_shared<sim::exact::RaceRecord>(*lap.replay.record);
    record->mode = sim::exact::Conductor::single_player;
    free_run.record = record;
    return free_run;
}

bool ascending(const std::vector<std::uint32_t>& frames) {
    // Equal neighbours pass too: a pass may stand on the same frame for more than one step.
    return std::ranges::is_sorted(frames);
}

TEST(LoggerRuns, TheAnalysisRaceLogsTheLapOfATimeTrialAsItsOwnReRunDoes) {
    RecordedLap& lap = time_trial();
    ASSERT_TRUE(lap.replay.record);
    // The analysis race accepts a time trial, and free_run_of shows the opposite case by changing
    // nothing but this mode.
    ASSERT_EQ(lap.replay.record->mode, sim::exact::Conductor::time_trial);
    race::AnalyzerTrack a = empty_logger_track();
    race::AnalyzerTrack b = empty_logger_track();
    AnalysisPass pass;
    // The null is the missing second replay. Both tracks and the pass are filled through
    // references, and the result says whether the analysis race could be run at all.
    ASSERT_TRUE(exact_analysis_pass(lap.rerun, lap.replay, nullptr, a, b, pass));
    EXPECT_GT(a.lap_trace.distance.size(), 10u);
    EXPECT_GT(a.lap_trace.lap_time, 0);
    EXPECT_LT(a.first_frame, a.last_frame);
    EXPECT_TRUE(b.lap_trace.empty()) << "no second run, so track B is left alone";
    EXPECT_TRUE(ascending(pass.frames));
    // A bound rather than an exact figure: the pass may go on a little behind the recording, but
    // by no more than 600 steps.
    EXPECT_LE(pass.frames.size(), lap.replay.record->frames + 600);
    ASSERT_TRUE(pass.tables);

    // The same replay without the analysis race. Both ways must give the same number of samples
    // and the same lap time, or a lap would look different depending on how it was logged.
    const race::AnalyzerTrack alone = exact_logger_track(lap.rerun, lap.replay);
    EXPECT_EQ(alone.lap_trace.distance.size(), a.lap_trace.distance.size());
    EXPECT_DOUBLE_EQ(alone.lap_trace.lap_time, a.lap_trace.lap_time);
    EXPECT_FALSE(alone.states.empty()) << "the re-run keeps the car's states for the ghost";
    // One flag for each state, so that the two lists can be read with a single index.
    EXPECT_EQ(alone.states.size(), alone.state_flags.size());
}

TEST(LoggerRuns, TheAnalysisRaceEndsWithTheLapAndNotWithTheRecording) {
    RecordedLap& lap = lap_and_after();
    // Holds because the same inputs give the same lap each time: two separate drives differ by
    // exactly the ticks added behind the finish.
    ASSERT_EQ(lap.replay.record->frames, time_trial().replay.record->frames + 600);
    race::AnalyzerTrack a = empty_logger_track();
    race::AnalyzerTrack b = empty_logger_track();
    AnalysisPass pass;
    ASSERT_TRUE(exact_analysis_pass(lap.rerun, lap.replay, nullptr, a, b, pass));
    // The longer recording gives a pass just as long as the lap without its extra ticks, so its
    // end comes from the lap and not from the inputs running out.
    EXPECT_EQ(pass.frames.size(), time_trial().replay.record->frames)
        << "the pass stops on the step that finishes the lap";
    EXPECT_GE(pass.frames.back(), a.last_frame);

    race::AnalyzerTrack lap_alone = empty_logger_track();
    AnalysisPass pass_alone;
    // Track b can be handed in again because a pass without a second replay leaves it as it is.
    ASSERT_TRUE(exact_analysis_pass(time_trial().rerun, time_trial().replay, nullptr, lap_alone, b,
                                    pass_alone));
    EXPECT_DOUBLE_EQ(a.lap_trace.lap_time, lap_alone.lap_trace.lap_time);
    EXPECT_EQ(a.lap_trace.distance.size(), lap_alone.lap_trace.distance.size());
}

TEST(LoggerRuns, ARaceThatCannotBeAnalysedGivesNoPassAndAnEmptyTrackWithoutARecord) {
    RecordedLap& lap = time_trial();
    const race::Replay free_run = free_run_of(lap);
    race::AnalyzerTrack a = empty_logger_track();
    race::AnalyzerTrack b = empty_logger_track();
    AnalysisPass pass;
    EXPECT_FALSE(exact_analysis_pass(lap.rerun, free_run, nullptr, a, b, pass));
    // A refused pass must not leave half a trace behind.
    EXPECT_TRUE(a.lap_trace.empty());

    race::Replay unrecorded = lap.replay;
    unrecorded.record = nullptr;
    const race::AnalyzerTrack none = exact_logger_track(lap.rerun, unrecorded);
    EXPECT_TRUE(none.lap_trace.empty());
    // Minus one marks a lap that was never timed, which no real lap time can be confused with.
    EXPECT_DOUBLE_EQ(none.lap_trace.lap_time, -1);
    // A copy, so that the shared lap keeps its track.
    LoggerRace no_track = lap.rerun;
    no_track.track = nullptr;
    EXPECT_TRUE(exact_logger_track(no_track, lap.replay).lap_trace.empty());
}

TEST(LoggerSession, SetsUpOnTheAnalysisRaceAndIgnoresASecondReplayOfAnotherCourse) {
    RecordedLap& lap = time_trial();
    // Only the course's name differs. The record would run well enough, so it is the name that
    // makes setup drop the second replay.
    race::Replay elsewhere = lap.replay;
    elsewhere.course = "another_course";
    AnalyzerSession analyzer;
    LoggerSession logger;
    const LoggerSeek first = logger.setup(analyzer, lap.rerun,
                                          {.replay = &lap.replay,
                                           .second = elsewhere,
                                           .graph_view = false,
                                           .start = -1,
                                           .car_name = "Arden Coupe"});
    EXPECT_TRUE(logger.analysis);
    // A record of its own is needed only when a second car runs in the analysis race, and the
    // second replay was dropped.
    EXPECT_FALSE(logger.analysis_record);
    EXPECT_TRUE(logger.states.empty()) << "the analysis race draws the car itself";
    EXPECT_EQ(logger.first_frame, analyzer.page.track_a.first_frame);
    EXPECT_EQ(logger.last_frame, analyzer.page.track_a.last_frame);
    EXPECT_TRUE(analyzer.page.track_b.lap_trace.empty());
    EXPECT_EQ(analyzer.page.track_a.name, "Arden Coupe");
    EXPECT_EQ(analyzer.page.view, race::Analyzer::View::replay);
    EXPECT_FLOAT_EQ(analyzer.page.cursor, 0) << "no start distance leaves the cursor at 0";
    // In the analysis race a seek names an entry of the table and not a frame. The first one goes
    // to entry 0 and starts the race over.
    EXPECT_EQ(first.kind, LoggerSeek::Kind::entry);
    EXPECT_TRUE(first.restart);
    EXPECT_EQ(first.entry, 0);

    race::ExactFieldOptions options;
    // The race that is played needs the tables the pass has filled, since they hold the snapshots
    // a jump goes to.
    logger.hand_to(options);
    EXPECT_TRUE(options.analysis);
    EXPECT_EQ(options.snapshots, logger.tables);
}

TEST(LoggerSession, WithoutTheAnalysisRaceTheLapIsReRunAndSeeksPlayToItsFrames) {
    RecordedLap& lap = time_trial();
    // A record that is not a time trial's forces the other way: the replay is re-run and no tables
    // exist.
    const race::Replay other = free_run_of(lap);
    AnalyzerSession analyzer;
    analyzer.load({.track = lap.rerun.track});
    LoggerSession logger;
    const LoggerSeek first = logger.setup(
        analyzer, lap.rerun,
        {.replay = &other, .graph_view = true, .start = 300, .car_name = "Arden Coupe"});
    EXPECT_FALSE(logger.analysis);
    EXPECT_FALSE(logger.tables);
    // Here the car's states must be kept, as there is no analysis race to draw the car from.
    EXPECT_FALSE(logger.states.empty());
    EXPECT_EQ(analyzer.page.view, race::Analyzer::View::graph);
    EXPECT_FLOAT_EQ(analyzer.page.cursor, 300);
    const race::AnalyzerTrack& a = analyzer.page.track_a;
    ASSERT_GE(a.lap_trace.distance.size(), 2u);
    EXPECT_EQ(first.kind, LoggerSeek::Kind::replay);
    // The start distance is looked up in track A's trace, so 300 turns into the frame in which the
    // car was there.
    EXPECT_EQ(first.frame, a.frame_at_distance(300, logger.first_frame));
    EXPECT_GT(first.frame, logger.first_frame);
    // Distance 0 is the start of the lap, which lies at first_frame and not at the start of the
    // recording.
    EXPECT_EQ(logger.seek(analyzer.page, 0, true).frame, logger.first_frame);

    // Positions count from 0 and frames from 1, so position 99 is frame 100.
    EXPECT_EQ(logger.frame(nullptr, 99), 100u) << "the replay's frame follows its position";
    EXPECT_FALSE(logger.lap_over(logger.last_frame - 1));
    // The last frame itself already ends the lap; the one before it does not.
    EXPECT_TRUE(logger.lap_over(logger.last_frame));
    const std::optional<float> cursor = logger.cursor(analyzer.page, first.frame);
    ASSERT_TRUE(cursor);
    // The way back from a frame to a distance is only near, since the car covers some ground
    // between two logged samples.
    EXPECT_NEAR(*cursor, 300, 20);
    EXPECT_FALSE(logger.jump(nullptr, 0)) << "no analysis race to jump in";
}

TEST(LoggerSession, JumpsTheAnalysisRaceToALoggerEntry) {
    RecordedLap& lap = time_trial();
    AnalyzerSession analyzer;
    LoggerSession logger;
    logger.setup(analyzer, lap.rerun, {.replay = &lap.replay, .car_name = "Arden Coupe"});
    ASSERT_TRUE(logger.analysis);
    // Checked here because the last entry of the first table is taken below, and an empty map has
    // none.
    ASSERT_TRUE(logger.tables && !logger.tables->empty() && !logger.tables->front().empty());
    // The options are changed by hand_to, so they go into a copy and not into the shared lap's.
    LoggerRace played = lap.rerun;
    logger.hand_to(played.options);
    std::string failure;
    const std::unique_ptr<race::RaceField> field =
        logger_field(played, lap.replay, true, nullptr, failure);
    ASSERT_TRUE(field) << failure;
    ASSERT_TRUE(race::exact_analysis_field(*field));
    const auto& table = logger.tables->front();
    // A map is ordered by its keys, so the entry before its end has the highest one, the furthest
    // into the lap.
    const int last_key = std::prev(table.end())->first;
    const std::optional<std::uint32_t> step = logger.jump(field.get(), last_key);
    ASSERT_TRUE(step);
    // The entry holds a frame, while the race is moved by steps. jump_step translates one into the
    // other with the frames noted during the pass.
    EXPECT_EQ(*step, jump_step(logger.pass_frames, std::prev(table.end())->second.frame));
    // Step 1 is also what an empty pass would give, so a larger number shows that the frame was
    // really found.
    EXPECT_GT(*step, 1u);
}

// The analysis race plays both runs back as the first run's car was driven, and times only a car
// that the pad drives; a run the computer drove is re-run alone, as it was driven.
TEST(LoggerSession, ARunTheComputerDroveIsReRunAloneAsItWasDriven) {
    // The table below rests on these two facts: one lap is marked as driven by the computer and
    // the other as driven by the player.
    ASSERT_EQ(computer_lap().replay.record->player_driver, sim::exact::kPlayerWithAi);
    ASSERT_EQ(time_trial().replay.record->player_driver, sim::exact::kPlayerDrives);
    // Track A alone decides whether there is an analysis race. Track B joins it only if the pad
    // drove that lap as well; in the third case A is analysed while B is re-run by itself.
    const struct {
        const char* name;
        RecordedLap* a;
        RecordedLap* b;
        bool analysis;
        bool b_beside;  ///< Track B is the analysis race's second car.
    } cases[] = {
        {"the computer's lap alone", &computer_lap(), nullptr, false, false},
        {"the computer's lap beside the pad's", &computer_lap(), &time_trial(), false, false},
        {"the pad's lap beside the computer's", &time_trial(), &computer_lap(), true, false},
        {"two laps from the pad", &time_trial(), &slow_lap(), true, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        AnalyzerSession analyzer;
        LoggerSession logger;
        LoggerRequest request{.replay = &c.a->replay, .car_name = "Arden Coupe"};
        if (c.b) {
            request.second = c.b->replay;
        }
        // All laps are from the same course, so the time trial's race can re-run any of them.
        const LoggerSeek first = logger.setup(analyzer, time_trial().rerun, request);
        EXPECT_EQ(logger.analysis, c.analysis);
        EXPECT_EQ(first.kind, c.analysis ? LoggerSeek::Kind::entry : LoggerSeek::Kind::replay);
        if (c.analysis) {
            ASSERT_TRUE(logger.tables && !logger.tables->front().empty())
                << "the pad's lap is timed at its marks, so seeks jump to them";
        }
        const race::AnalyzerTrack& a = analyzer.page.track_a;
        const race::AnalyzerTrack& b = analyzer.page.track_b;
        // What the session shows as track A must match a re-run of that replay by itself,
        // whichever way it was logged and whatever runs beside it.
        const race::AnalyzerTrack a_alone = exact_logger_track(time_trial().rerun, c.a->replay);
        EXPECT_DOUBLE_EQ(a.lap_trace.lap_time, a_alone.lap_trace.lap_time);
        if (!c.b) {
            EXPECT_TRUE(b.lap_trace.empty());
            continue;
        }
        ASSERT_FALSE(b.lap_trace.empty());
        // Two equal times would suggest that track B had been filled from track A's run.
        EXPECT_NE(b.lap_trace.lap_time, a.lap_trace.lap_time) << "track B is its own run";
        // The combined record is there exactly when both cars run in one race.
        EXPECT_EQ(logger.analysis_record != nullptr, c.b_beside);
        if (!c.b_beside) {
            // Only a track B that was re-run alone is compared with its own re-run; one beside the
            // first car is covered by the checks above.
            const race::AnalyzerTrack b_alone = exact_logger_track(time_trial().rerun, c.b->replay);
            EXPECT_EQ(b.lap_trace.distance.size(), b_alone.lap_trace.distance.size());
            EXPECT_DOUBLE_EQ(b.lap_trace.lap_time, b_alone.lap_trace.lap_time);
        }
    }
}

TEST(LoggerSeeks, SectorsEntriesAndSteps) {
    const std::vector<float> sorted = {0, 400, 900};
    const std::vector<float> unsorted = {0, 400, 250, 900};
    const struct {
        const std::vector<float>* sectors;
        float distance;
        int sector;
    } cases[] = {{&sorted, 0, 0},
                 {&sorted, 399, 0},
                 {&sorted, 400, 1},
                 {&sorted, 899, 1},
                 {&sorted, 5000, 2},
                 {&unsorted, 300, 0},
                 // Unsorted starts are scanned as they come: 400 is not above 400, nor 250.
                 {&unsorted, 400, 2},
                 {&unsorted, 899, 2},
                 {&unsorted, 900, 3}};
    // The answer is the place before the first start that lies above the distance, or the last
    // place if none does. In the unsorted list 300 gives 0, because 400 already ends the search
    // before 250 is seen.
    for (const auto& c : cases) {
        EXPECT_EQ(sector_of(*c.sectors, c.distance), c.sector) << c.distance;
    }
    // Without any sectors the whole lap counts as sector 0.
    EXPECT_EQ(sector_of({}, 100), 0);

    std::map<int, sim::exact::Snapshot> table;
    // Key 2 is left out on purpose, so that the lookup meets a gap.
    table[1].frame = 100;
    table[3].frame = 300;
    EXPECT_EQ((*jump_entry(table, 1))->first, 1);
    EXPECT_EQ((*jump_entry(table, 2))->first, 3) << "the next entry after a missing one";
    EXPECT_EQ((*jump_entry(table, 9))->first, 3) << "else the last";
    // An empty table has not even a last entry, so nothing is returned.
    EXPECT_FALSE(jump_entry({}, 0));

    const std::vector<std::uint32_t> frames = {1, 2, 2, 5, 9};
    // Steps count from 1 and the first frame not below the wanted one is taken. Frame 2 stands at
    // places two and three and gives 2; frame 6 is missing, so the 9 in fifth place gives 5.
    EXPECT_EQ(jump_step(frames, 0), 1u);
    EXPECT_EQ(jump_step(frames, 2), 2u);
    EXPECT_EQ(jump_step(frames, 6), 5u);
    EXPECT_EQ(jump_step(frames, 10), 6u) << "past the pass: its size + 1";
    // The same rule as above with a size of 0: 0 + 1 is 1.
    EXPECT_EQ(jump_step({}, 10), 1u);
}

}  // namespace
}  // namespace trov::race_screen
