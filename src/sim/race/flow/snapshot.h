#pragma once

#include "sim/car/car.h"
#include "sim/collide/body.h"

namespace trov::sim::exact {

/// A car as it crossed a line, from which a recording of its pad can be played on.
struct Snapshot {
    std::uint8_t rest = 0;     ///< Clock units of the tick that lay after the line.
    std::uint8_t phase = 0;    ///< Of the race clock within a millisecond.
    std::uint32_t frame = 0;   ///< Of a logger mark: the pad frames before it.
    std::uint32_t frames = 0;  ///< And those from it to the next.
    ee::F frac;                ///< The part of the tick that lay before the line.
    std::uint32_t time = 0;    ///< Of the lap, or of the mark's end.
    Car car;
    std::array<collide::exact::SavedCorner, collide::exact::kCorners> body{};
    std::uint8_t has_body = 0;
};

/// Work for the solo recorders, which the race flow queues and the race carries out.
struct RecorderEvent {
    enum class Kind : std::uint8_t {
        close_lap,
        set_lap_time,
        keep_best,
        best_as_ghost,
        restart_ghost,
        begin_lap,
    };

    Kind kind = Kind::close_lap;
    std::uint32_t restart = 0;
    std::uint32_t value = 0;
    std::uint8_t extra = 0;  ///< The restarted ghost needs an extra step.
    Snapshot snapshot;
};

inline RecorderEvent recorder_event(RecorderEvent::Kind kind, std::uint32_t value = 0) {
    return {.kind = kind, .value = value};
}

}  // namespace trov::sim::exact
