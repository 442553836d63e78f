#pragma once

#include <cstdint>
#include <vector>

#include "pad/control_inputs.h"

namespace trov::race {

/// One player's tick, laid out as in a replay file.
struct TickRecord {
    std::int16_t steer = 0;
    std::uint16_t throttle = 0;
    std::uint16_t brake = 0;
    std::uint8_t flags = 0;
    std::uint8_t reverse = 0;

    static TickRecord of(const sim::ControlInputs& inputs, std::uint8_t driver_kind = 0,
                         std::uint8_t reverse = 0);

    sim::ControlInputs inputs() const;
    std::uint8_t driver_kind() const;
};
static_assert(sizeof(TickRecord) == 8);

/// A replay's lists may end before it does. The ticks after that are idle.
template <typename T>
T at_tick(const std::vector<T>& list, std::size_t tick) {
    return tick < list.size() ? list[tick] : T{};
}

}  // namespace trov::race
