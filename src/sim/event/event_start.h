#pragma once

#include <cstdint>

namespace trov::data {
struct Event;
}

namespace trov::sim::exact {
enum class Conductor : std::uint8_t;
}

namespace trov::race {

/// How an event starts and how long it lasts, as its record has it.
struct EventStart {
    std::int32_t type = 0;  ///< A `sim::exact::StartType`.
    std::int32_t laps = 0;
    std::int32_t cars = 0;
    float start_value = 0;   ///< The speed of a running start, in km/h.
    double start_time = 0;   ///< The time limit in seconds; 0 for none.
    float start_offset = 0;  ///< Of the grid, along the lap.
    double start_count = 0;  ///< Seconds of countdown.
};

/// A record too short to hold the start gives a standing one after ten seconds.
EventStart event_start(const data::Event& event);

/// The start type of a solo run of the event. Throws what `race_config` throws.
std::int32_t demo_start_type(const data::Event& event, sim::exact::Conductor mode);

}  // namespace trov::race
