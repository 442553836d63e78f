#pragma once

#include <cstdint>
#include <string>

#include "race/screen/analyzer/logger_ghost.h"
#include "race/screen/editor/editor_host.h"
#include "race/screen/hud/hud_clocks.h"
#include "race/screen/hud/race_logs.h"
#include "race/screen/hud/result_panel.h"
#include "race/screen/online/online_race.h"
#include "race/screen/runs/flying_start.h"
#include "race/screen/runs/lap_events.h"
#include "race/screen/runs/pod_race.h"
#include "race/screen/runs/solo_runs.h"
#include "race/screen/world/cameras/cameras.h"
#include "race/screen/world/view/view.h"

namespace trov {
class App;
class AudioEngine;
class Vfs;
struct PadState;
}  // namespace trov

namespace trov::race {
class RaceMusic;
class RaceSfx;
}  // namespace trov::race

namespace trov::render {
class GpuContext;
}

namespace trov::race_screen {

class Ghosts;
class LapEvents;
class Launch;
class LoggerReplay;
class Playback;
class Run;
class World;
struct RaceSetup;
class RunMode;

// What each part of the race reads of the others, gathered from the parts it names. Plain
// functions of what they are handed; main thread only.

/// The open disc's files, and the sound engine, of an application that may not be there yet.
const Vfs* vfs_of(const App* app);
AudioEngine* audio_of(const App* app);
/// A player's race pad this frame, 0 or 1; a pad at rest without input devices.
const PadState& player_pad(const App& app, int player);

/// What the cameras read of the run now: the cars as they are drawn between their last two
/// ticks, the course, the music's markers that a replay cuts to and what is being filmed.
/// `audio` null steps no markers.
CameraRun camera_run(const Run& run, const World& world, const RunMode& mode, const Launch& launch,
                     race::RaceMusic& music, AudioEngine* audio, bool cut_logging);

/// What the data logger asks of the race's picture this frame.
struct LoggerView {
    LoggerGhost ghost;
    float covered_from = 0;  ///< Its page covers the picture from this height down; 0 for none.
};

/// What the views read of the run for this frame, at the screen's update `frame`, with what the
/// data logger asks of them.
ViewFacts view_facts(const Launch& launch, const RunMode& mode, const Run& run,
                     const Cameras& cameras, const Ghosts& ghosts, std::uint64_t frame,
                     double frame_dt, const LoggerView& logger = {});

/// The data logger's ghost and its page over the race's picture, in `frame`, the canvas's 4:3
/// frame; nothing while the logger does not run.
LoggerView logger_view_of(const LoggerReplay& logger, const RunMode& mode, const Run& run,
                          const SDL_FRect& frame);

/// What the pod race reads of the run; `vfs` null before the disc is open.
PodRun pod_run(const Run& run, const Launch& launch, const RunMode& mode, RaceSetup& setup,
               const Vfs* vfs);

/// What the solo runs read of the run; `vfs` and `gpu` null before the first update.
SoloRun solo_run(const Run& run, const Launch& launch, const RunMode& mode,
                 const LapEvents& lap_events, RaceSetup& setup, const Vfs* vfs,
                 render::GpuContext* gpu);

/// What the flying start reads of the run; `mixer` null plays no sound.
FlyingStartRun flying_start_run(const Run& run, const Launch& launch, const RunMode& mode,
                                LapEvents& lap_events, RaceSetup& setup, const Vfs* vfs,
                                race::RaceSfx& sfx, VoiceMixer* mixer);

/// What the course title's timing reads of a run that begins at `start_speed`, in m/s.
TitleFacts title_facts(const RaceSetup& setup, const Launch& launch, const RunMode& mode,
                       const Run& run, float start_speed);

/// What one tick's lap events read of the run.
LapEventTick lap_event_tick(const Run& run, const Launch& launch, const RunMode& mode,
                            const SoloRuns& solo, const RaceSetup& setup);

/// What the result panel reads of the run; `draw_icon` draws a car's icon, empty for none.
ResultPanelRun result_panel_run(
    const Launch& launch, const RaceSetup& setup, const Run& run, const RunMode& mode,
    std::function<void(std::int32_t car, const SDL_FRect& rect, std::size_t slot)> draw_icon);

/// What the online layer reads and moves of the race now.
OnlineRun online_run(Run& run);

/// What the camera editor reads and moves of the frozen preview race; `editor` null without one.
EditorRace editor_race(Cameras& cameras, Run& run, const World& world, const View& view,
                       const EditorHost* editor);

/// What the performance line reads of the race drawn.
RaceLogs::PerfSources perf_sources(const World& world, const View& view, const AudioEngine* audio,
                                   const std::string& course_label);

}  // namespace trov::race_screen
