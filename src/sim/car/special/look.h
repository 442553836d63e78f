#pragma once

#include "sim/car/car.h"
#include "sim/car/constants.h"
#include "sim/view/special_look.h"

namespace trov::sim::exact {

/// What the race scene draws of a special car; the defaults for any other.
SpecialLook special_look(const Car& car, const MoodTables& tables);

}  // namespace trov::sim::exact
