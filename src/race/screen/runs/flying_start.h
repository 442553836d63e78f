#pragma once

#include <functional>
#include <string>

#include "race/menus/common/run_kind.h"

namespace trov {
class VoiceMixer;
}

namespace trov::race {
class RaceSfx;
}

namespace trov::race_screen {

class LapEvents;
class Launch;
class Run;
class RunMode;

/// What the flying start reads of the race screen, and where its signal sounds and shows.
struct FlyingStartRun {
    const Run& run;
    const Launch& launch;
    const RunMode& mode;
    race::RunKind kind = race::RunKind::plain_race;
    /// The race's own text of that name in the disc's language, else the fallback.
    std::function<std::string(const char* name, const char* fallback)> text;
    LapEvents& lap_events;
    race::RaceSfx& sfx;
    VoiceMixer* mixer = nullptr;  ///< Null without sound.
};

/// The flying start of a solo run: the car runs up to its line, and the clock starts as it
/// crosses; a free practice's start signal comes when the player leaves the pits. Owns whether the
/// run-up was on and when the signal came. Owned by the race screen; main thread only.
class FlyingStart {
public:
    /// The car is still running up to the line of a flying start.
    static bool running_up(const Run& run, const Launch& launch);

    /// The solo field asked for the start signal in the last step.
    void ask_signal() { signal_pending_ = true; }
    /// After each tick: the signal that was asked for, else the one of a run-up that has ended.
    void after_tick(const FlyingStartRun& race);
    /// A new run has had no signal yet.
    void reset();
    /// The race clock at the last signal; -1 before one.
    double signal_time() const { return signal_time_; }

private:
    void signal(const FlyingStartRun& race);

    bool run_up_ = false;  ///< The run-up was on at the last tick.
    double signal_time_ = -1;
    bool signal_pending_ = false;
};

}  // namespace trov::race_screen
