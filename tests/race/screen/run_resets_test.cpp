// What a race and its runs clear: each part's state that lasts one run, or one race, is gone once
// the screen's list for a new run, a run's start, a new race or the leave has run. Each case sets
// one part's state as a run leaves it; a line missing from a list leaves its case's state behind.

#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "core/maths/random.h"
#include "core/sdl/software_canvas.h"
#include "pad/pad_state.h"
#include "race/screen/launch/own_launch.h"
#include "race/screen/race_parts.h"
#include "sim/record/race_record.h"
#include "tests/race/screen/audio_stage.h"
#include "tests/race/screen/demo_stage.h"
#include "tests/race/screen/fake_field.h"
#include "tests/race/screen/fake_track.h"
#include "tests/race/screen/fake_vehicle.h"
#include "tests/race/screen/latched_result_stage.h"
#include "tests/race/screen/pod_race_stage.h"
#include "tests/race/screen/replays_stage.h"
#include "tests/race/screen/run_stage.h"
#include "tests/race/screen/solo_stage.h"
#include "tests/race/screen/world_stage.h"
#include "tests/support/disc/sample_vfs.h"
#include "text/game_fonts.h"

namespace trov::race_screen {
namespace {

/// The parts of a race screen with a course and the player's car, as a built run has them: a
/// run's start puts the effects back on the course and the cameras on the car.
struct BuiltParts : RaceParts {
    // The track is handed over, but the car is only lent by its address, so these parts must stay
    // where they were built: a copy or a move would leave the run with the address of the first
    // one's car.
    BuiltParts() {
        test::RunStage::track(run, std::make_unique<test::FakeTrack>());
        test::RunStage::player(run, &car);
    }

    /// A field of stand-ins, in place of the solo run's, for a race on the course.
    test::FakeField& race_field() {
        auto field = std::make_unique<test::FakeField>();
        // The reference is taken before the move, which leaves the pointer empty but the field
        // itself in place. It holds only as long as the run keeps this field, so use it while
        // setting up a case and not after a list has run.
        test::FakeField& placed = *field;
        test::RunStage::field(run, std::move(field));
        return placed;
    }

    // Gathers what the pod race's notes are taken with, all from these same parts, so that the
    // timer is set on the run that the list then starts.
    PodRun pod_run() {
        return {.run = run, .launch = launch, .mode = mode, .database = setup.database};
    }

    test::FakeVehicle car;
};

/// One part's state that lasts a run or a race.
struct ResetCase {
    const char* state;                 ///< What is left behind, as a failure names it.
    void (*leave)(BuiltParts& parts);  ///< Sets it as a run leaves it.
    bool (*gone)(BuiltParts& parts);   ///< It is as a start has it.
};

/// Each case on parts of its own: its state is there once it is left, and gone after `list`.
void expect_each_gone(std::span<const ResetCase> cases, void (RaceParts::*list)()) {
    // The list is a pointer to a member of RaceParts that takes nothing and returns nothing, so
    // one loop serves all four tables. A new case needs only its row, as the span takes its length
    // from the array.
    for (const ResetCase& each : cases) {
        SCOPED_TRACE(each.state);
        // Built anew for each case, so no case can hide or clear another's state. What lives
        // outside the parts, such as the shared random numbers, does carry over, and a case on it
        // must set its own starting point.
        BuiltParts parts;
        each.leave(parts);
        // The same check is asked before the list as after it. Without this, a case whose setup
        // had stopped working would pass even if the list cleared nothing. The failure is not
        // fatal, so the remaining cases still run.
        if (each.gone(parts)) {
            ADD_FAILURE() << "the case leaves nothing behind to clear";
            continue;
        }
        (parts.*list)();
        EXPECT_TRUE(each.gone(parts)) << "outlives the list";
    }
}

race::Replay replay_of(std::size_t ticks) {
    race::Replay replay;
    // Only the length matters here: the inputs are default ones, enough to make the replay count
    // as recorded.
    replay.inputs.resize(ticks);
    return replay;
}

LatchedReplays& latched(BuiltParts& parts) {
    return test::ReplaysStage::latched(parts.replays);
}

DemoDrive& demo_of(BuiltParts& parts) {
    return test::DemoStage::drive(parts.watched);
}

/// The launch of the race's own choices, and the replay's event that a watched replay brought in.
void watch_replay_of_another_event(BuiltParts& parts) {
    // The order matters: the race's own launch is kept while it still names own_event, and only
    // then does the replay's event replace it. Kept after the replacement, it would hold
    // replay_event and there would be nothing to go back to.
    parts.launch.event_id = "own_event";
    parts.setup.own_launch = OwnLaunch::of(parts.launch);
    parts.launch.event_id = "replay_event";
}

bool back_to_own_event(BuiltParts& parts) {
    return parts.launch.event_id == "own_event";
}

// For begin_run. The lambdas here capture nothing, which is what lets them stand as plain function
// pointers, so a case reaches its state through the parts it is given. Where a check joins several
// conditions, one left behind is enough for the check before the list, while after it every one
// must be clear.
const ResetCase kNewRun[] = {
    {"the latched result, its rows and the condition it started from",
     [](BuiltParts& parts) {
         // The condition at the start is not cleared to zero but taken afresh from the car: the
         // launch reads 900 on the odometer, the restored result says 7, and a new run must end up
         // with 900.
         parts.upkeep.begin_launch({.odometer = 900}, true);
         parts.result.restore({.latch = {.latched = true},
                               .rows = std::vector<race::ResultRow>{},
                               .condition_start = 7});
     },
     [](BuiltParts& parts) {
         const LatchedResult& result = parts.result;
         return !result.latch().latched && !result.rows() && result.hold().condition_start == 900;
     }},
    {"the prize queued and how a watched run ended",
     [](BuiltParts& parts) {
         parts.result.note_prize(true);
         parts.result.end_watched_run(true);
     },
     [](BuiltParts& parts) {
         return !parts.result.prize_queued() && !parts.result.ended_by_start();
     }},
    {"the last run's career record, tried and stored",
     [](BuiltParts& parts) { test::LatchedResultStage::store_record(parts.result); },
     [](BuiltParts& parts) {
         return !test::LatchedResultStage::record_tried(parts.result) &&
                !test::LatchedResultStage::record_stored(parts.result);
     }},
    {"the top three's wait and a pause exit counted as the finish",
     [](BuiltParts& parts) {
         parts.result.wait_for_top3(true);
         // This call leaves two things behind. The flag that the exit was the finish is dropped
         // here, by begin_run; the delay it sets belongs to start_run and has its case in that
         // table.
         parts.result.exit_as_finish(2.0);
     },
     [](BuiltParts& parts) {
         return !test::LatchedResultStage::top3_waiting(parts.result) &&
                !test::LatchedResultStage::exit_was_finish(parts.result);
     }},
    {"the pause's Retry locked by the finish",
     [](BuiltParts& parts) { parts.menus.pause.lock_retry(); },
     [](BuiltParts& parts) { return !parts.menus.pause.retry_locked(); }},
    {"the last run's replay",
     [](BuiltParts& parts) { latched(parts).restore_last_run(replay_of(3)); },
     [](BuiltParts& parts) { return !latched(parts).last_run_replay(); }},
    {"the machine test's time",
     [](BuiltParts& parts) { test::SoloStage::time_machine_test(parts.solo, 61.5); },
     [](BuiltParts& parts) { return parts.solo.machine_test_time() < 0; }},
    {"the pod race's intro told",
     [](BuiltParts& parts) { test::PodRaceStage::tell_intro(parts.pods); },
     [](BuiltParts& parts) { return !test::PodRaceStage::intro_told(parts.pods); }},
    {"the demonstration's licence result logged",
     [](BuiltParts& parts) { test::DemoStage::log_licence(demo_of(parts)); },
     [](BuiltParts& parts) { return !test::DemoStage::licence_logged(demo_of(parts)); }},
    {"the pylon touch logged",
     [](BuiltParts& parts) {
         // The field goes in first because the tick below works on the run, and it is this tick,
         // not a setter, that marks the pylon as logged.
         test::RunStage::solo_field(parts.run, std::make_unique<test::FakeField>());
         parts.upkeep.after_tick(parts.run, parts.mode, true);
     },
     [](BuiltParts& parts) { return !parts.upkeep.pylon_logged(); }},
    {"the pause and the quick menu shown",
     [](BuiltParts& parts) {
         // The pause is also a case of its own for start_run: each of the two lists has to lift
         // it. That the quick menu was shown is checked for begin_run only.
         parts.mode.pause();
         parts.mode.note_quick_menu_shown();
     },
     [](BuiltParts& parts) { return !parts.mode.paused() && !parts.mode.quick_menu_shown(); }},
    {"a free run's new best lap",
     [](BuiltParts& parts) {
         // These parts have no earlier lap to beat, so 70.5 counts as a new best.
         parts.ghosts.mark_lap(
             70.5, {.facts = {}, .mode = parts.mode, .launch = parts.launch, .run = parts.run});
     },
     [](BuiltParts& parts) { return !parts.ghosts.new_best_lap(); }},
};

TEST(RunResets, ANewRunLeavesNothingOfTheLastOne) {
    expect_each_gone(kNewRun, &RaceParts::begin_run);
}

/// A car turned a quarter round from the player's, which faces straight down the course.
sim::VehicleState turned_car() {
    sim::VehicleState car;
    // A quaternion holds the half angle: 0.7071068 is both the cosine and the sine of 45 degrees,
    // so equal w and y turn the car 90 degrees about the y axis. The camera cases need such a
    // turn, because a camera put back on a car facing straight ahead has heading 0.
    car.orientation = {.w = 0.7071068f, .x = 0, .y = 0.7071068f, .z = 0};
    return car;
}

// For start_run, called without begin_run before it. The resting value differs from case to case:
// tallies and clocks go to 0, the disqualification timer and the flying start's signal go below
// zero, since 0 would be a time, and the finish overlay's delay goes back to 5.0.
const ResetCase kRunStart[] = {
    {"the run's clocks, laps and finish",
     [](BuiltParts& parts) {
         // A field clock above zero sets the race clock; the next case uses one below zero for the
         // countdown.
         parts.run.follow_field_clock(30);
         test::RunStage::tally(parts.run).count_lap(29.5);
         parts.run.finish({.place = 2});
     },
     [](BuiltParts& parts) {
         const Run& run = parts.run;
         return run.race_clock() == 0 && run.tally().lap_times().empty() && !run.finished() &&
                run.finish_position() == 0;
     }},
    {"the run's countdown and the licence ending of a run that left the course",
     [](BuiltParts& parts) {
         // At -3 the field has not started yet, so this leaves a countdown rather than a race
         // clock.
         parts.run.follow_field_clock(-3);
         // Leaving the course is what gives the run its licence ending, even though no place is
         // set.
         parts.run.finish({.off_course = true});
     },
     [](BuiltParts& parts) { return parts.run.countdown() == 0 && !parts.run.licence_style(); }},
    {"the run's top speeds and the distances its cars drove",
     [](BuiltParts& parts) {
         test::FakeField& field = parts.race_field();
         field.cars.labels_ = {"opponent"};
         field.cars.states_ = {sim::VehicleState{.speed_kmh = 36}};
         RunTally& tally = test::RunStage::tally(parts.run);
         // Two separate figures, each with its own getter: the second call does not stand in for
         // the first, and the start has to clear both.
         tally.take_top_speed(180);
         tally.note_any_speed(190);
         tally.count_distance(400);
         tally.count_opponent_trip(field, 1.0);
     },
     [](BuiltParts& parts) {
         const RunTally& tally = parts.run.tally();
         return tally.top_speed() == 0 && tally.top_speed_any() == 0 && tally.odometer() == 0 &&
                tally.opponent_trip().empty();
     }},
    {"the run's finishers, its time after the finish and player two's place",
     [](BuiltParts& parts) {
         RunTally& tally = test::RunStage::tally(parts.run);
         // The first finisher is kept as two flags, and the start must leave both false.
         tally.note_player_finish(true);
         tally.take_second_finish(2, true);
         tally.count_after_finish(3.5);
     },
     [](BuiltParts& parts) {
         const RunTally& tally = parts.run.tally();
         return tally.first_finisher() == std::array<bool, 2>{} && tally.second_position() == 0 &&
                tally.after_finish_time() == 0;
     }},
    {"the run's lap ticks, its licence start and the cars' last inputs",
     [](BuiltParts& parts) {
         RunTally& tally = test::RunStage::tally(parts.run);
         // Starts the lap at a tick other than 0, so that a lap start carried over from the last
         // run would show.
         tally.begin_lap_at(120);
         tally.mark_run_start(12.5);
         // Each player's last inputs are kept apart. Both are compared with default inputs, so a
         // steer or throttle left over from the last run fails the case.
         tally.note_inputs({.steer = 0.5f});
         tally.note_second_inputs({.throttle = 1});
     },
     [](BuiltParts& parts) {
         const RunTally& tally = parts.run.tally();
         return tally.lap_ticks() == 0 && tally.lap_start_tick() == 0 &&
                tally.run_start_clock() == 0 && tally.player_inputs() == sim::ControlInputs{} &&
                tally.second_inputs() == sim::ControlInputs{};
     }},
    {"the frame of the demonstration that the preset drives by",
     [](BuiltParts& parts) { test::DemoStage::seek_preset(demo_of(parts), 40); },
     [](BuiltParts& parts) { return test::DemoStage::preset_frame(demo_of(parts)) == 0; }},
    {"the pod race's disqualification timer",
     [](BuiltParts& parts) {
         // The note has to be in the field before take_notes reads it. One tick of 1/60 s with the
         // player disqualified starts the timer, which reads below zero while it is not running.
         parts.race_field().pod_notes_ = {{.car = race::RaceField::kPlayer, .disqualified = true}};
         parts.pods.take_notes(parts.pod_run(), 1.0 / 60);
     },
     [](BuiltParts& parts) { return parts.pods.sit_timer(0) < 0; }},
    {"the flying start's signal",
     [](BuiltParts& parts) {
         // Asking alone gives no time yet; the tick that follows turns the request into a signal
         // with a time of its own.
         parts.flying.ask_signal();
         parts.flying.after_tick({.run = parts.run,
                                  .launch = parts.launch,
                                  .mode = parts.mode,
                                  .lap_events = parts.lap_events,
                                  .sfx = parts.audio.sounds.race_sfx});
     },
     [](BuiltParts& parts) { return parts.flying.signal_time() < 0; }},
    {"the course's sparks in view",
     [](BuiltParts& parts) { test::WorldStage::effects(parts.world).spark_view_set = true; },
     [](BuiltParts& parts) { return !parts.world.effects().spark_view_set; }},
    {"the random numbers drawn",
     [](BuiltParts& /*parts*/) {
         // This generator is shared by the whole program and is not part of the fresh parts.
         // Seeding it first makes the single draw move it away from a known state, whatever ran
         // before.
         vu0_random().init(0.1f);
         vu0_random().next();
     },
     [](BuiltParts& /*parts*/) {
         // The start is expected to seed again with 0.1, so a second generator seeded alike gives
         // the state to compare with, and no raw values need to be written here.
         Vu0Random start;
         start.init(0.1f);
         return vu0_random().state == start.state;
     }},
    {"the preset's script clock",
     [](BuiltParts& parts) { parts.drivers.player_inputs(PadState{}, parts.launch.plan, true, 2); },
     [](BuiltParts& parts) { return parts.drivers.script_clock() == 0; }},
    {"the pause", [](BuiltParts& parts) { parts.mode.pause(); },
     [](BuiltParts& parts) { return !parts.mode.paused(); }},
    {"player two's gearbox of the last run, where the request chooses one",
     [](BuiltParts& parts) {
         // The request's choice has to win at the start. Transmission 0 asks for the automatic
         // gearbox, while the line below leaves the manual one of the last run.
         parts.launch.request.second.transmission = 0;
         parts.drivers.choose_second_gearbox(false);
     },
     [](BuiltParts& parts) { return parts.drivers.second_controls().automatic; }},
    {"the camera's heading", [](BuiltParts& parts) { parts.cameras.snap_player(turned_car()); },
     [](BuiltParts& parts) { return parts.cameras.camera().heading() == 0; }},
    {"player two's camera's heading",
     [](BuiltParts& parts) {
         // Player two has to be in the field, since the camera is put back on that car at the
         // start.
         parts.race_field().second_car.present_ = true;
         parts.cameras.snap_second(turned_car());
     },
     [](BuiltParts& parts) { return parts.cameras.second_camera().heading() == 0; }},
    {"the quick menu up", [](BuiltParts& parts) { parts.menus.quick.open(); },
     [](BuiltParts& parts) { return !parts.menus.quick.is_open(); }},
    {"the exit's fade",
     [](BuiltParts& parts) { parts.exit_transition.begin(ExitTransition::Then::to_menu); },
     [](BuiltParts& parts) { return !parts.exit_transition.running(); }},
    {"the delay of a pause exit's result",
     [](BuiltParts& parts) { parts.result.exit_as_finish(1.5); },
     [](BuiltParts& parts) { return parts.result.finish_overlay_delay() == 5.0; }},
    {"the countdown beeped", [](BuiltParts& parts) { test::AudioStage::beep(parts.audio, 1); },
     [](BuiltParts& parts) { return test::AudioStage::beeped(parts.audio) == 0; }},
    {"the result panel's count",
     [](BuiltParts& parts) { parts.hud.results.pages.update(0, 1, true, false); },
     [](BuiltParts& parts) { return !parts.hud.results.pages.counting(); }},
    {"the run's new best", [](BuiltParts& parts) { parts.lap_events.mark_new_best(); },
     [](BuiltParts& parts) { return !parts.lap_events.run_new_best(); }},
    {"the machine test's marks crossed",
     [](BuiltParts& parts) { test::SoloStage::cross_mark(parts.solo); },
     [](BuiltParts& parts) { return parts.solo.machine_crossings().empty(); }},
};

TEST(RunResets, ARunStartsFromItsStart) {
    expect_each_gone(kRunStart, &RaceParts::start_run);
}

// For begin_race. The first case uses named functions because the table for leaving shares them: a
// watched replay's event must give way to the race's own in both lists.
const ResetCase kNewRace[] = {
    {"the launch that a watched replay brought in", watch_replay_of_another_event,
     back_to_own_event},
    {"the setup taken from a replay",
     [](BuiltParts& parts) { parts.setup.setup_from_replay = true; },
     [](BuiltParts& parts) { return !parts.setup.setup_from_replay; }},
    {"the paints of a replay's field", [](BuiltParts& parts) { parts.paints.repeat_replay(77); },
     [](BuiltParts& parts) { return !parts.paints.last_draw().replay_paint_draw(); }},
    {"the ghost of the last course",
     [](BuiltParts& parts) {
         // An empty record is enough, as the check reads only the ghost's time: 80.25 while it is
         // there, below zero when there is none.
         parts.ghosts.take_saved_run(std::make_shared<const sim::exact::RaceRecord>(), 80.25);
     },
     [](BuiltParts& parts) { return parts.ghosts.ghost_time() < 0; }},
    {"the latched ghost's recording",
     [](BuiltParts& parts) { parts.replays.latch_ghost(replay_of(4)); },
     [](BuiltParts& parts) { return !parts.replays.latched().ghost_replay(); }},
    {"the free runs' recorders", [](BuiltParts& parts) { parts.run.take_saved_best_lap(nullptr); },
     [](BuiltParts& parts) { return !test::RunStage::keeps_solo_recorders(parts.run); }},
    {"the quick menu's items of the last race",
     [](BuiltParts& parts) {
         // The menu's items are settled when a run ends, so the offer of a replay would stay up
         // into the next race if the list did not take it away.
         parts.menus.quick.after_run(race::RunKind::free_run, true, false, false);
     },
     [](BuiltParts& parts) { return !parts.menus.quick.items().replay; }},
};

TEST(RunResets, ARaceBeginsFromItsLaunch) {
    expect_each_gone(kNewRace, &RaceParts::begin_race);
}

/// What the quick menus draw with: the sample disc's fonts, and a canvas that outlives the pages
/// which keep their pictures on it.
struct MenuCanvas {
    MenuCanvas() { fonts.load(test::sample_vfs(), canvas.renderer()); }

    // Declared before the fonts so that its renderer exists when they are loaded; members go in
    // reverse order, so the fonts are also gone before the canvas.
    sdl::SoftwareCanvas canvas{320, 240};
    text::GameFonts fonts;
};

/// The pre-race menu up on the sample disc's page.
void open_prerace(BuiltParts& parts) {
    // Built on the first call and kept to the end of the program. A local one would be gone on
    // return, while the menu in the parts still holds pictures made with its renderer.
    static MenuCanvas drawn;
    QuickMenuOpen open;
    open.vfs = &test::sample_vfs();
    open.renderer = drawn.canvas.renderer();
    open.fonts = &drawn.fonts;
    open.kind = race::RunKind::free_run;
    // A fatal assertion only leaves this function, which must therefore return void. The loop then
    // goes on, finds no pre-race menu up and reports the case as leaving nothing behind.
    ASSERT_TRUE(parts.menus.quick.open_prerace(open));
}

// For leave_race. The course needs no step in its case, since BuiltParts always places one; only
// the free session is set there. The exit's fade is checked here as well as at a run's start.
const ResetCase kLeave[] = {
    {"the run's field",
     [](BuiltParts& parts) {
         // The reference returned is not kept, because leaving the race has the run give up the
         // field it points to.
         parts.race_field();
         parts.run.mark_loaded();
     },
     [](BuiltParts& parts) { return !parts.run.loaded() && !parts.run.field(); }},
    {"the player's model",
     [](BuiltParts& parts) { test::WorldStage::wear_wheels(parts.world, "spoked"); },
     [](BuiltParts& parts) { return parts.world.player_wheel().empty(); }},
    {"the course and its free practice",
     [](BuiltParts& parts) { test::RunStage::free_session(parts.run, true); },
     [](BuiltParts& parts) { return !parts.run.track() && !parts.run.terms().free_session; }},
    {"the launch that a watched replay brought in", watch_replay_of_another_event,
     back_to_own_event},
    {"what the launch showed, and the replay playing",
     [](BuiltParts& parts) {
         parts.mode.take_launch(true, false);
         parts.mode.start_demo();
         // A replay without any inputs will do: playback counts as playing from its beginning,
         // with no tick needed.
         parts.mode.begin_playback(race::Replay{});
     },
     [](BuiltParts& parts) {
         const RunMode& mode = parts.mode;
         // The demo of the launch, the demo playing and the replay playing are three separate
         // marks, so leaving has to drop each of them.
         return !mode.attract_demo() && !mode.demo_playing() && !mode.replay_playing();
     }},
    {"the pre-race menu", open_prerace,
     [](BuiltParts& parts) { return !parts.menus.quick.prerace_mode(); }},
    {"the menus' exit at the replay's end",
     [](BuiltParts& parts) { parts.replays.exit_at_replay_end(true); },
     [](BuiltParts& parts) { return !parts.replays.exits_at_replay_end(); }},
    {"the exit's fade",
     [](BuiltParts& parts) { parts.exit_transition.begin(ExitTransition::Then::to_menu); },
     [](BuiltParts& parts) { return !parts.exit_transition.running(); }},
};

TEST(RunResets, LeavingTheRaceLeavesNothingOfIt) {
    expect_each_gone(kLeave, &RaceParts::leave_race);
}

}  // namespace
}  // namespace trov::race_screen
