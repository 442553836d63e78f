#pragma once

#include "race/scene/particles/tyre_smoke.h"

namespace trov::race {
class CameraRig;
}

namespace trov::race_screen {

// What a race camera shows of the cars from where it sits; plain functions of the rig.

/// Whether the camera sits on the car it follows, which is then not drawn.
bool hides_own_car(const race::CameraRig& camera);

/// Whether player two's camera sits in player two's car, which its view then leaves out.
bool hides_second_car(const race::CameraRig& camera);

/// Which way a view looks for the tyre smoke, and how far. `aspect` is the projection's, the
/// rectangle's aspect times the console's narrowing.
race::SmokeView smoke_view(const race::CameraRig& camera, float aspect, float fov);

/// Whether the camera asks for a rear-view mirror now.
bool wants_mirror(const race::CameraRig& camera);

}  // namespace trov::race_screen
