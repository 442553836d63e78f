#pragma once

#include "core/maths/vec.h"

namespace trov {

/// How the turntable's camera turns and closes in on the car, in steps of a sixtieth of a
/// second: the turn speeds up under a constant push against a damping, and the distance springs
/// from 0.4 toward 1, where the car is framed.
struct TurntableMotion {
    static constexpr float kStartYaw = 190;
    static constexpr int kMostSteps = 30;

    float yaw = kStartYaw;  ///< degrees
    float spin = 0;         ///< degrees a second
    float zoom = 0.4f;
    float zoom_speed = 0;
    int shown_frames = 0;

    /// `steps` is clamped to 0 .. kMostSteps.
    void step(int steps, float push, float damping);
    /// 0 for the first five frames, then up to 1 over forty.
    float fade() const;
};

/// Where the camera stands to frame a car's box.
struct TurntableFraming {
    Vec3 target;
    Vec3 eye;
    float vertical_fov = 0;  ///< radians
};

/// `pitch` and `half_angle`, the horizontal half field of view, are in radians.
TurntableFraming frame_car(Vec3 low, Vec3 high, const TurntableMotion& motion, float pitch,
                           float half_angle, float aspect);

}  // namespace trov
