/*
 * Integrates the turntable's turn and zoom in fixed steps and works out from them where the camera
 * must stand so that the car's bounding box fits the view.
 */
#include "screens/pickers/car/turntable_motion.h"

#include <algorithm>
#include <cmath>

#include "core/maths/numeric.h"
#include "core/time/tick.h"

namespace trov {
namespace {

constexpr float kStep = kTickSecondsF;
constexpr float kZoomStiffness = 6;
constexpr float kZoomDamping = 6;

}  // namespace

void TurntableMotion::step(int steps, float push, float damping) {
    const int taken = std::clamp(steps, 0, kMostSteps);
    for (int i = 0; i < taken; ++i) {
        // The spin settles where damping cancels the push, at about push / damping: -10 and 0.5
        // lead to nearly -20 degrees a second.
        const float pushed = spin + push * kStep;
        spin = pushed - damping * pushed * kStep;
        yaw += spin * kStep;
        // A spring toward 1. Its damping of 6 is above the critical 2 * sqrt(6), about 4.9, so the
        // zoom arrives without overshooting.
        zoom_speed += kZoomStiffness * (1 - zoom) * kStep;
        zoom_speed -= kZoomDamping * zoom_speed * kStep;
        zoom += zoom_speed * kStep;
    }
    shown_frames += steps;
}

float TurntableMotion::fade() const {
    // 25 shown frames give (25 - 5) / 40 = 0.5, and 45 give full opacity.
    return std::clamp((static_cast<float>(shown_frames) - 5) / 40, 0.0f, 1.0f);
}

TurntableFraming frame_car(Vec3 low, Vec3 high, const TurntableMotion& motion, float pitch,
                           float half_angle, float aspect) {
    const float height = high.y - low.y;
    const Vec3 target{(low.x + high.x) / 2, low.y + 0.45f * height, (low.z + high.z) / 2};
    // Half the diagonal of the footprint, so the fit holds at whatever angle the car is seen.
    const float radius = std::hypot(high.x - low.x, high.z - low.z) / 2;
    const float vertical_fov = 2 * std::atan(std::tan(half_angle) / aspect);
    const float across = radius / std::tan(half_angle);
    const float up = (0.5f * height + 0.35f * radius) / std::tan(vertical_fov / 2);
    // The larger of the two fits wins, with a 5% margin. A box 4 by 2 and 1.2 high has radius
    // 2.24; with tan(half_angle) 0.5 and aspect 2, across is 4.47 and up 5.53, so the distance is
    // 5.81 at zoom 1 and 2.32 at 0.4. The floor of 0.5 keeps the eye off the target.
    const float distance = std::max(motion.zoom * 1.05f * std::max(across, up), 0.5f);
    const float yaw = radians(motion.yaw);
    const Vec3 eye{target.x + distance * std::cos(pitch) * std::sin(yaw),
                   target.y + distance * std::sin(pitch),
                   target.z + distance * std::cos(pitch) * std::cos(yaw)};
    return {target, eye, vertical_fov};
}

}  // namespace trov
