#pragma once

#include "sim/view/vehicle_state.h"

namespace trov::race {

using trov::normalize;
using trov::slerp;

/// The rotation `b` followed by `a`.
sim::Quat quat_mul(sim::Quat a, sim::Quat b);
/// The rotation about the vertical axis.
sim::Quat quat_from_yaw(float yaw);
sim::Vec3 rotate(sim::Quat q, sim::Vec3 v);

}  // namespace trov::race
