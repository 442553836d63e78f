#pragma once

#include <cstdint>

namespace trov::sim::exact {

class ExactRace;

/// Something done to a running race other than through its pads. Whoever changes a live race does
/// so with `apply_change` and adds the change to its record, so that a playback does the same.
struct RaceChange {
    /// Records store the numbers.
    enum class Kind : std::uint8_t {
        none = 0,
        pedal_style = 1,       ///< `a` is a PedalStyle.
        engine_condition = 2,  ///< The odometer, then the patterns of engine wear and oil.
        drive_on = 3,          ///< The AI takes the car over.
        hand_back = 4,
        start_countdown = 5,
        start_count = 6,  ///< `a` is the ticks left until the start.
        start_type = 7,
        start_word = 8,    ///< `a` is the pattern of the race's `flow_gate_scale`.
        flow_byte = 9,     ///< `a` is a PlayerDrive.
        start_event = 10,  ///< Arms the start's second timer for `a` ticks.
        course_out = 11,   ///< The kind of a hit and the pattern of its strength.
    };

    std::uint32_t frame = 0;  ///< It takes effect before this frame's step.
    Kind kind = Kind::none;
    std::uint8_t car = 0;
    std::uint32_t a = 0, b = 0, c = 0;

    bool operator==(const RaceChange&) const = default;
};

/// Ignores an unknown kind, and a change to a car that the race does not have.
void apply_change(ExactRace& race, const RaceChange& change);

}  // namespace trov::sim::exact
