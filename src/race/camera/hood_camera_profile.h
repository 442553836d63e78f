#pragma once

#include <array>
#include <cstdint>

#include "core/maths/vec.h"

namespace trov::scene {
struct Model;
}
namespace trov::sim {
struct VehicleSetup;
}

// Where a hood or roof camera sits on a car of any shape, measured once from the car's model when
// its visual is built. Model space: y up, the car's front towards -z, metres and radians.
namespace trov::race {

struct CustomCamera;

struct HoodCameraProfile {
    static constexpr int kCandidates = 17;

    std::array<Vec3, kCandidates> eyes{};      ///< Hood eye points, 0 the rearmost.
    std::array<float, kCandidates> tops{};     ///< Body height ahead of each candidate.
    std::array<float, kCandidates> pitches{};  ///< How far each must look down to see the road.
    Vec3 bounds_min;
    Vec3 bounds_max;
    Vec3 roof;
    bool has_roof = false;
    bool valid = false;  ///< Without it every query uses the car's dimensions instead.
};

/// Pure; any thread. A wheelbase that is not positive is guessed from the model's length.
HoodCameraProfile make_hood_camera_profile(const scene::Model& model, float wheelbase);

Vec3 hood_camera_eye(const HoodCameraProfile& profile, const sim::VehicleSetup& setup,
                     const CustomCamera& camera);
/// Positive pitches the view down.
float hood_camera_pitch(const HoodCameraProfile& profile, const CustomCamera& camera);
Vec3 roof_camera_eye(const HoodCameraProfile& profile, const sim::VehicleSetup& setup,
                     const CustomCamera& camera);

}  // namespace trov::race
