#pragma once

#include "sim/view/vehicle_state.h"

namespace trov::race {

using trov::normalize;
using trov::quat_mul;
using trov::slerp;

/// The rotation about the vertical axis.
sim::Quat quat_from_yaw(float yaw);
sim::Vec3 rotate(sim::Quat q, sim::Vec3 v);

}  // namespace trov::race
