#pragma once

#include "sim/field/race_field.h"

// Cars of an exact field between two ticks; `fraction` runs from the older to the newer. Both
// functions answer false, and leave their outputs alone, for any other field.

namespace trov::race {

/// What the data logger shows of one car.
struct CarDisplay {
    float speed_kmh = 0;
    float rpm = 0;
    float rev_limit = 7000;
    float shift_rpm = 6800;
    std::int32_t gear = 0;
    float steer = 0;  ///< Positive to the right.
    float throttle = 0;
    float brake = 0;
    bool hybrid = false;
    float hybrid_charge = 0;
    bool hybrid_ready = true;
};

/// `entry` is the car's number in the race; false when there is none such.
bool exact_car_display(const RaceField& field, int entry, float fraction, CarDisplay& out);

/// False unless there is a ghost to be drawn. `setup` may be null.
bool exact_ghost(const RaceField& field, float fraction, sim::VehicleState& out,
                 const sim::VehicleSetup** setup);

}  // namespace trov::race
