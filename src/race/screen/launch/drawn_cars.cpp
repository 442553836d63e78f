/*
 * Keeps two states for each of two cars, a previous one and a drawn one: standing sets both alike,
 * and placing between overwrites only the drawn one.
 */
#include "race/screen/launch/drawn_cars.h"

#include "race/clock/interpolate.h"

namespace trov::race_screen {

void DrawnCars::stand(const sim::VehicleState& state) {
    previous_ = state;
    player_ = state;
}

void DrawnCars::stand_second(const sim::VehicleState& state) {
    second_previous_ = state;
    second_ = state;
}

// The previous state is left alone, so several frames can blend from the same start.
void DrawnCars::place_between(const sim::VehicleState& now, float fraction) {
    player_ = race::interpolate(previous_, now, fraction);
}

void DrawnCars::place_second_between(const sim::VehicleState& now, float fraction) {
    second_ = race::interpolate(second_previous_, now, fraction);
}

}  // namespace trov::race_screen
