#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "race/analyzer/lap_trace.h"
#include "sim/view/vehicle_state.h"

namespace trov::race {

/// One lap as the analyzer shows and replays it. A plain value.
struct AnalyzerTrack {
    LapTrace lap_trace;
    std::vector<sim::VehicleState> states;  ///< For the logger replay; may be empty.
    std::vector<bool> state_flags;          ///< One a state.
    double rate = 60;                       ///< Ticks a second of the frames.
    std::string name;                       ///< What the page calls the track: a car's name.
    std::vector<double> times;              ///< A sample: seconds from the start.
    std::vector<std::uint32_t> frames;      ///< A sample: the frame at its end.
    std::vector<double> sector_times;       ///< Seconds, of the sectors the race timed.
    std::uint32_t first_frame = 0;          ///< At the start of the lap.
    std::uint32_t last_frame = 0;           ///< Of the last sample.

    /// The first sample not short of the distance, else the last; 0 for an empty track.
    std::size_t index_at_distance(float distance) const;
    /// The frame at which the car entered that sample; `base` + index without frames.
    std::uint32_t frame_at_distance(float distance, std::uint32_t base) const;
    /// The distance of the sample that the frame lies in; 0 with fewer than two samples.
    float distance_at_frame(std::uint32_t frame, std::uint32_t base) const;
};

/// Cuts a track to one lap of `lap_length`: samples at its start that lie beyond half a lap and
/// samples at its end that lie short of it go, but only where the distance wraps past the line
/// between them and the rest, so that a run shorter than half a lap keeps all of it.
void trim_lap(AnalyzerTrack& track, float lap_length);

}  // namespace trov::race
