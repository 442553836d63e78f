#pragma once

#include <cstdint>
#include <string>

#include "race/clock/perf_sums.h"
#include "race/screen/sounds/race_sounds.h"

namespace trov {
class AudioEngine;
}

namespace trov::render {
class View3D;
}

namespace trov::sim {
struct ControlInputs;
}

namespace trov::race_screen {

class Run;

/// The race screen's two developer logs. The performance line ("Race perf [course]: ...") sums
/// the drawn frames and is written every three seconds of them, and at once when the screen asks
/// (its preset's quit, leaving the race). With the race debug switch (`TROV_RACE_DEBUG`) a line of
/// the player's car every 30 ticks, and once the race has loaded, where the car came to rest.
/// Owned by the race screen and called on the main thread; it reads only what each call hands it.
class RaceLogs {
public:
    /// What the performance line reads when it is written.
    struct PerfSources {
        bool course_loaded = false;
        const render::View3D* main_view = nullptr;
        const AudioEngine* audio = nullptr;
        const std::string* course_label = nullptr;
    };

    explicit RaceLogs(bool race_debug) : race_debug_(race_debug) {}

    bool race_debug() const { return race_debug_; }

    /// Counts a drawn frame of `frame_dt` seconds whose views began at that time; a paused frame
    /// or one without time counts nothing.
    void count_drawn_frame(bool paused, double frame_dt, std::uint64_t views_began_ns,
                           const PerfSources& sources);
    /// Writes the performance line when one is due, or with `force` at once.
    void log_perf(bool force, const PerfSources& sources);

    /// Whether this tick writes the debug line; counts the ticks with a car.
    bool tick_line_due(bool has_car);
    void log_tick(const Run& run, const RaceSounds& sounds, const RaceSounds::Heard& heard,
                  const sim::ControlInputs& stepped) const;
    /// The ticks to run on a neutral pad before `log_settled`: none without the debug switch.
    int settle_ticks() const;
    void log_settled(const Run& run) const;
    /// Hands the frame-hitch log this frame's ticks, their time, the smoke and where the car was
    /// drawn last frame.
    static void note_ticks(int ticks, double ms, int smoke, const Run& run);

private:
    race::PerfSums perf_;
    bool race_debug_ = false;
    std::uint64_t debug_ticks_ = 0;
};

}  // namespace trov::race_screen
