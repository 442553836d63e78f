#pragma once

#include <bit>
#include <cstdint>

#include "sim/car/car.h"

// The eight bytes of `Car::Later::special`, as each special kind reads them.

namespace trov::sim::exact {

struct PodState {
    std::uint8_t stop_count;  ///< Ticks stopped with the handbrake pulled.
    std::uint8_t mood;        ///< The present mood in the low four bits, the previous in the high.
    std::uint8_t mood_hold;   ///< Ticks until the mood falls back; 255 holds it for good.
    std::int8_t face_timer;   ///< Ticks left of a change of face.
    std::uint8_t bob_phase;
    std::int8_t bob;          ///< How far the body has risen or sunk, in ticks.
    std::uint8_t mood_event;  ///< The mood that began this tick, or 0.
    std::uint8_t later_spare;
};

struct WingState {
    ee::F wing;            ///< 0 lowered to 1 raised.
    std::uint8_t wing_up;  ///< The speed rule holds it raised.
    std::uint8_t unused[3];
};

struct HybridState {
    ee::F hybrid_store;
    std::uint8_t cleared_at_start;
    std::int8_t hybrid_flow;  ///< -100 to 100; positive while energy flows in.
    std::uint8_t unused[2];
};

template <typename State>
State special_state(const Car& car) {
    return std::bit_cast<State>(car.later.special);
}

template <typename State>
void set_special_state(Car& car, const State& state) {
    car.later.special = std::bit_cast<decltype(car.later.special)>(state);
}

}  // namespace trov::sim::exact
