/*
 * Moves a car's wing between lowered and raised by its speed, a little on each call. wing_step
 * reads the car's eight special bytes as a WingState, lets first_wing_step or later_wing_step
 * change that copy, and writes it back. The program the car follows picks the step and the
 * rounding of its constants. The on-off kinds keep wing_up between calls, while the gradual kind
 * works out its target afresh from the speed.
 */
#include "sim/car/special/wing.h"

#include "sim/car/arithmetic.h"
#include "sim/car/control/response.h"
#include "sim/car/special_state.h"
#include "sim/car/units.h"

namespace trov::sim::exact {
namespace {

/// A wing goes up at `upper` and comes down below `lower`.
struct WingSpeeds {
    Paired lower, upper;
};

constexpr WingSpeeds kWingSpeeds{{0x41855556, 0x41855554},
                                 {0x41B1C71D, 0x41B1C71B}};  // 60, 80 km/h
constexpr WingSpeeds kHighWingSpeeds{{0x41E87457, 0x41E87455},
                                     {0x41FA55E8, 0x41FA55E5}};  // 65, 70 mph
constexpr WingSpeeds kWideWingSpeeds{{0x41B1C71D, 0x41B1C71B},
                                     {0x42055556, 0x42055554}};  // 80, 120 km/h

/// The first two programs with a moving wing know only one kind.
void first_wing_step(const Car& car, WingState& state) {
    constexpr F kLower = ee::bits(0x41855555);  // 60 km/h
    constexpr F kUpper = ee::bits(0x41B1C71C);  // 80 km/h
    // Between the two speeds wing_up keeps its value: at 70 km/h a raised wing stays raised and a
    // lowered one stays lowered.
    if (car.speed <= kLower) {
        state.wing_up = 0;
    } else if (car.speed > kUpper) {
        state.wing_up = 1;
    }
    const F step = car.dt * kHalf;
    state.wing =
        state.wing_up == 1 ? at_most(state.wing + step, kOne) : non_negative(state.wing - step);
}

// The target rises in a straight line from 0 at 35 mph to 1 at 50 mph, so 42.5 mph gives about
// 0.5.
F gradual_target(F speed, bool chopped) {
    constexpr Paired kStart{0x417A55E8, 0x417A55E5};  // 35 mph
    constexpr Paired kFull{0x41B2CFA6, 0x41B2CFA4};   // 50 mph
    constexpr Paired kSpan{0x40D692C8, 0x40D692C6};
    if (speed <= kStart(chopped)) {
        return kZero;
    }
    return speed >= kFull(chopped) ? kOne : (speed - kStart(chopped)) / kSpan(chopped);
}

// A kind not named here gets the wide wing's speeds, so the gradual kind must be dealt with before
// the call.
const WingSpeeds& speeds_of(std::uint8_t kind) {
    if (kind == kSpecialWing) {
        return kWingSpeeds;
    }
    return kind == kSpecialWingHigh ? kHighWingSpeeds : kWideWingSpeeds;
}

void later_wing_step(const Car& car, WingState& state, bool chopped) {
    if (car.p.special == kSpecialWingGradual) {
        slew(state.wing, gradual_target(car.speed, chopped), doubled(car.dt));
        return;
    }
    const WingSpeeds& speeds = speeds_of(car.p.special);
    // A raised wing is tested against the lower speed and a lowered one against the upper.
    state.wing_up = car.speed >= (state.wing_up ? speeds.lower : speeds.upper)(chopped);
    slew(state.wing, state.wing_up ? kOne : kZero, car.dt * kHalf);
}

}  // namespace

bool has_moving_wing(const Car& car) {
    const std::uint8_t kind = car.p.special;
    return kind == kSpecialWing || (kind >= kSpecialWingHigh && kind <= kSpecialWingWide);
}

void wing_step(Car& car) {
    // In other cars the same bytes hold a pod's or a hybrid's state, so those cars must leave
    // before the write below.
    if (!has_moving_wing(car)) {
        return;
    }
    const Program program = car.behaviour.follows(Rule::special2_wing);
    auto state = special_state<WingState>(car);
    if (program != Program::vexlin1 && program != Program::vexlin2) {
        later_wing_step(car, state, program != Program::vexlin3);
    } else if (car.p.special == kSpecialWing) {
        first_wing_step(car, state);
    }
    set_special_state(car, state);
}

}  // namespace trov::sim::exact
