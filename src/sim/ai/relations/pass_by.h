#pragma once

#include "sim/ai/relations/proximity.h"
#include "sim/ai/relations/race_gap.h"

// The later programs' record of who is trying to pass whom, which the pod's mood follows.

namespace trov::sim::exact {

/// Values of `PassByState::state`: what the row's car is doing to the column's.
enum PassBy : std::uint8_t {
    kPassNone = 0,
    kPassFollowing = 1,
    kPassAttacking = 2,
    kPassAlongside = 3,
};

/// For fields of up to the size it was made for.
struct PassByState {
    PassByState() = default;
    explicit PassByState(std::size_t field) : count(field), state(field) {}

    PairTable<std::int16_t, kMaxCars> count;  ///< Ticks in the other car's slipstream.
    RivalStates state;
};

/// Once a step, after `proximity`, for at most as many cars as both tables were made for.
void pass_by_step(PassByState& passes, const Proximity& proximity, int cars, bool fifty_steps);

/// The most that goes on around a car: 0 nothing, 1 meeting a car that is a lap ahead, 2 one
/// that is a lap behind, 3 under attack, 4 attacking, 5 side by side for a place.
int rival_level(int car, int cars, const RivalStates& rival, const GapMatrix& gaps,
                ee::F course_length);
/// 0 when the race keeps no such states.
int rival_level(int car, int cars, const LaterInputs& inputs);

}  // namespace trov::sim::exact
