#pragma once

#include "race/replay/replay.h"

namespace trov::race {

/// Builds a replay while a race runs. The race has to be stepped with the inputs that `record`
/// returns, since those are what a playback will have. Whatever no call below sets, its owner
/// writes into `replay` directly.
struct ReplayRecorder {
    Replay replay;
    bool recording = false;  ///< While it is not, inputs are only quantized.

    /// Discards what has been recorded, and makes room for the first minutes of the race.
    void begin(std::string course, std::string car, bool automatic, int paint,
               const TrackPose& start, double tick_rate, std::string event,
               std::vector<std::string> opponents);

    /// Keeps the replay as it is until the next `begin`.
    void stop() { recording = false; }

    /// Room in every list for `ticks` more, grown some minutes of ticks at a time, so that
    /// recording a tick never allocates. Called once a frame, before its ticks.
    void make_room(std::size_t ticks);

    sim::ControlInputs record(const sim::ControlInputs& inputs);
    sim::ControlInputs record_second(const sim::ControlInputs& inputs);

    // These complete the tick recorded last.
    void set_reverse(bool reverse);
    void set_second_reverse(bool reverse);
    void set_driver_kind(int kind);

    /// Keeps the lap if it is the fastest so far.
    void lap(double seconds, std::uint32_t start_tick, std::uint32_t end_tick);

private:
    sim::ControlInputs append(std::vector<sim::ControlInputs>& list,
                              const sim::ControlInputs& inputs) const;
    void set_last(std::vector<std::uint8_t>& list, std::size_t ticks, std::uint8_t value) const;
};

}  // namespace trov::race
