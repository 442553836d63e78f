#pragma once

#include <cstdint>

#include "race/screen/drive/car_upkeep.h"
#include "race/screen/drive/drivers.h"
#include "race/screen/hud/exit_transition.h"
#include "race/screen/hud/hud_layer.h"
#include "race/screen/hud/logger_replay.h"
#include "race/screen/launch/launch.h"
#include "race/screen/launch/race_setup.h"
#include "race/screen/launch/run.h"
#include "race/screen/launch/run_mode.h"
#include "race/screen/menus/menu_stack.h"
#include "race/screen/runs/flying_start.h"
#include "race/screen/runs/ghosts.h"
#include "race/screen/runs/lap_events.h"
#include "race/screen/runs/latched_result.h"
#include "race/screen/runs/pod_race.h"
#include "race/screen/runs/run_replays.h"
#include "race/screen/runs/solo_runs.h"
#include "race/screen/sounds/race_audio.h"
#include "race/screen/starts/preset_runs.h"
#include "race/screen/starts/start_sources.h"
#include "race/screen/starts/watched_runs.h"
#include "race/screen/world/cameras/cameras.h"
#include "race/screen/world/car_paints.h"
#include "race/screen/world/race_options.h"
#include "race/screen/world/view/view.h"
#include "race/screen/world/world.h"

namespace trov::race_screen {

/// The frames updated so far, and the last one's time.
struct Frames {
    std::uint64_t count = 0;
    double dt = 0;
};

/// The race screen's components that read no other: the launch, what is raced and the run's mode,
/// the world and its cars' paints, the run, the drivers, the cameras and the view, the parts of the
/// runs, the ghosts, the race menus and the fade after a run. Every component that reads others is
/// built in a layer over them. Main thread only.
struct RaceState {
    RaceState() = default;
    RaceState(const RaceState&) = delete;
    RaceState& operator=(const RaceState&) = delete;

    Frames frames;
    Launch launch;
    RaceSetup setup;
    RunMode mode;
    World world;
    CarPaints paints;
    Run run;
    Drivers drivers;
    Cameras cameras;
    LapEvents lap_events;
    CarUpkeep upkeep;
    PodRace pods;
    SoloRuns solo;
    Ghosts ghosts;
    View view;
    MenuStack menus;
    FlyingStart flying;
    ExitTransition exit_transition;
    RaceOptions options;
};

// The race screen's components that read one another are wired in steps over `RaceState`. Each
// step adds one component (two for the runs the screen starts itself) that reads only the steps
// below it, so none can be bound to a component that is not yet made: no step can name one that
// is declared after it. The steps hold references into one another, so none is copied or moved.
// Main thread only.

/// The result that the run latches and posts.
struct WithResult : RaceState {
    LatchedResult result{{.launch = launch,
                          .setup = setup,
                          .mode = mode,
                          .run = run,
                          .condition = upkeep.condition(),
                          .solo = solo,
                          .upkeep = upkeep,
                          .quick_menus = menus.quick}};
};

/// The run's recording and the replays it leaves, which read its result.
struct WithReplays : WithResult {
    RunReplays replays{{launch, setup, run, result, mode}};
};

/// The race's sounds and music.
struct WithAudio : WithReplays {
    RaceAudio audio{{.run = run,
                     .launch = launch,
                     .mode = mode,
                     .cameras = cameras,
                     .options = options,
                     .menus = menus,
                     .solo = solo,
                     .pods = pods,
                     .database = setup.database,
                     .player_setup = setup.player_setup}};
};

/// The HUD over the picture.
struct WithHud : WithAudio {
    HudLayer hud{{.launch = launch,
                  .setup = setup,
                  .mode = mode,
                  .run = run,
                  .lap_events = lap_events,
                  .solo = solo,
                  .flying = flying,
                  .pod_race = pods,
                  .upkeep = upkeep,
                  .cameras = cameras,
                  .world = world,
                  .view = view,
                  .options = options,
                  .frame_dt = frames.dt}};

    /// What the runs that the screen starts of its own accord read.
    StartSources start_sources() const;
};

/// The runs that the screen starts of its own accord: the developer preset's and the watched
/// ones behind the menus. Both read only `start_sources`, of the layers below, and hand back
/// what the screen carries out; the preset's runs use up the one-shot exits of the launch's plan.
struct WithStarts : WithHud {
    PresetRuns presets{start_sources(), launch.plan};
    WatchedRuns watched{start_sources()};
};

/// All the race screen's components, with the data logger's replay last, which reads the sounds
/// and the HUD. The race screen is made of one, and a test makes one to drive a component as the
/// screen does.
///
/// Where a race and its runs begin and end, every part has its line here, in one of the four
/// lists, and nowhere else: a start, a restart, a replay watched and the run driven after it, and
/// leaving the race call these, never a part's own reset.
struct RaceParts : WithStarts {
    /// A race is started, before its course is loaded: it begins from the launch's own choices,
    /// whatever a replay watched before brought in, with no ghost, no solo recorders and no quick
    /// menu items of the last race.
    void begin_race();
    /// A new run is driven, before its field is built: each part drops what the last run left. The
    /// run starts from the condition that the last one left, whatever played in between.
    void begin_run();
    /// A run, driven or watched, starts once its field is built: its clocks and its cars' drawn
    /// states, the drivers, the cameras on the cars, the menus closed, the exit's fade, the
    /// effects, the results, the lap events, the solo runs' marks and the random numbers that
    /// every run draws from its start go back to their start. The run must have a player's car.
    void start_run();
    /// The screen leaves its race for its own selection page: the run, its course and its world
    /// go, and nothing of the race is left to play, to watch or to come back to.
    void leave_race();

    LoggerReplay logger{{.launch = launch,
                         .setup = setup,
                         .mode = mode,
                         .run = run,
                         .cameras = cameras,
                         .world = world,
                         .audio = audio,
                         .hud = hud}};
};

}  // namespace trov::race_screen
