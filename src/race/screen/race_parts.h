#pragma once

#include <cstdint>

#include "race/screen/drive/car_upkeep.h"
#include "race/screen/hud/hud_layer.h"
#include "race/screen/hud/logger_replay.h"
#include "race/screen/launch/launch.h"
#include "race/screen/launch/race_setup.h"
#include "race/screen/launch/run.h"
#include "race/screen/launch/run_mode.h"
#include "race/screen/menus/menu_stack.h"
#include "race/screen/runs/flying_start.h"
#include "race/screen/runs/kept_result.h"
#include "race/screen/runs/lap_events.h"
#include "race/screen/runs/pod_race.h"
#include "race/screen/runs/run_replays.h"
#include "race/screen/runs/solo_runs.h"
#include "race/screen/sounds/race_audio.h"
#include "race/screen/starts/preset_runs.h"
#include "race/screen/starts/run_controls.h"
#include "race/screen/starts/watched_runs.h"
#include "race/screen/world/cameras/cameras.h"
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
/// the world and the run, the cameras and the view, the parts of the runs and the race menus.
/// Every component that reads others is built over them, as `RaceParts`, so none can be bound
/// to a part that does not yet exist. Main thread only.
struct RaceState {
    RaceState() = default;
    RaceState(const RaceState&) = delete;
    RaceState& operator=(const RaceState&) = delete;

    Frames frames;
    Launch launch;
    RaceSetup setup;
    RunMode mode;
    World world;
    Run run;
    Cameras cameras;
    LapEvents lap_events;
    CarUpkeep upkeep;
    PodRace pods;
    SoloRuns solo;
    View view;
    MenuStack menus;
    FlyingStart flying;
    RaceOptions options;
};

/// The race screen's components that read one another, each wired here, once, to the parts it
/// reads: the kept result, the replays, the sounds, the HUD, the runs that the screen starts of
/// its own accord and the data logger. Each is declared after every one that it reads. The race
/// screen is made of one, and a test makes one to drive a component as the screen does. Its
/// components hold references into it, so it is neither copied nor moved. Main thread only.
struct RaceParts : RaceState {
    /// The parts that the runs the screen starts of its own accord read and move.
    RunControls run_controls();

    /// A new run begins, before its field is built: each part drops what the last run left. The
    /// run starts from the condition that the last one left, whatever played in between.
    void begin_run();
    /// The screen leaves its race for its own selection page: the run, its course and its world
    /// go, and nothing of the race is left to play, to watch or to come back to.
    void leave_race();

    KeptResult result{{.launch = launch,
                       .setup = setup,
                       .mode = mode,
                       .run = run,
                       .condition = upkeep.condition(),
                       .solo = solo,
                       .upkeep = upkeep,
                       .quick_menus = menus.quick}};
    RunReplays replays{{launch, setup, run, result, mode}};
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
    PresetRuns presets{run_controls()};
    WatchedRuns watched{run_controls()};
    LoggerReplay logger{{.launch = launch,
                         .setup = setup,
                         .mode = mode,
                         .run = run,
                         .cameras = cameras,
                         .world = world,
                         .audio = audio,
                         .hud = hud,
                         .playback = mode.playback()}};
};

}  // namespace trov::race_screen
