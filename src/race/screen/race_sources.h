#pragma once

#include <cstdint>
#include <string>

#include "race/screen/cameras.h"
#include "race/screen/flying_start.h"
#include "race/screen/pod_race.h"
#include "race/screen/race_logs.h"
#include "race/screen/solo_runs.h"
#include "race/screen/view.h"

namespace trov {
class AudioEngine;
class Vfs;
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
class Run;
class World;
struct RaceSetup;
struct RunMode;

// What each part of the race reads of the others, gathered from the parts it names. Plain
// functions of what they are handed; main thread only.

/// What the cameras read of the run now: the cars as they are drawn between their last two
/// ticks, the course, the music's markers that a replay cuts to and what is being filmed.
/// `audio` null steps no markers.
CameraRun camera_run(const Run& run, const World& world, const RunMode& mode, const Launch& launch,
                     race::RaceMusic& music, AudioEngine* audio, bool cut_logging);

/// What the views read of the run for this frame, at the screen's update `frame`.
ViewFacts view_facts(const Launch& launch, const RunMode& mode, const Run& run,
                     const Cameras& cameras, const Ghosts& ghosts, std::uint64_t frame,
                     double frame_dt);

/// What the pod race reads of the run; `vfs` null before the disc is open.
PodRun pod_run(Run& run, const Launch& launch, const RunMode& mode, RaceSetup& setup,
               const Vfs* vfs);

/// What the solo runs read of the run; `vfs` and `gpu` null before the first update.
SoloRun solo_run(Run& run, const Launch& launch, const RunMode& mode, LapEvents& lap_events,
                 RaceSetup& setup, const Vfs* vfs, render::GpuContext* gpu);

/// What the flying start reads of the run; `mixer` null plays no sound.
FlyingStartRun flying_start_run(const Run& run, const Launch& launch, const RunMode& mode,
                                LapEvents& lap_events, RaceSetup& setup, const Vfs* vfs,
                                race::RaceSfx& sfx, VoiceMixer* mixer);

/// What the performance line reads of the race drawn.
RaceLogs::PerfSources perf_sources(const World& world, const View& view, const AudioEngine* audio,
                                   const std::string& course_label);

}  // namespace trov::race_screen
