#pragma once

#include <array>
#include <cstdint>

#include "sim/build/convert/convert.h"
#include "sim/build/race_config.h"
#include "sim/race/flow/race_time.h"
#include "sim/spec/equipment.h"

namespace trov::sim::exact {

/// One car on the grid. Race records store every field.
struct StartEntry {
    Equipment equipment;
    std::int32_t pad_driven = 0;  ///< Only carried in the car's image.
    std::uint8_t human = 0;       ///< A player's car, here or elsewhere, or a ghost.
    std::int32_t slot = 0;
    std::int32_t driver_setting = 0;  ///< The `PedalStyle` of a pad-driven car.
    std::int32_t spec_choice = 0;     ///< Carried by records; the car build does not read it.
    std::int32_t wheel_steering = 0;  ///< The kind of steering wheel, 0 to 4.
    /// Bit 0 of each keeps an aid on: stability control, then traction control.
    std::array<std::uint8_t, 2> pad_bytes{1, 1};
    ConditionWords condition_words{};
    std::uint32_t practice_time = kNoTime;  ///< The best lap so far, in free practice.
    std::uint32_t entry_word = 0;           ///< The car's address in the console's memory.
    DriverOverrides overrides{};            ///< In place of the event's, when valid.
    std::uint8_t overrides_valid = 0;

    bool operator==(const StartEntry&) const = default;
};

}  // namespace trov::sim::exact
