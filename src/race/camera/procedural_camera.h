#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include "race/camera/car_camera_mounts.h"
#include "race/camera/direction/procedural_shot.h"
#include "render/math/matrix.h"

namespace trov::race {

/// The course's ground at (x, z), looking down from `top`; nothing where there is none.
using GroundProbe = std::function<std::optional<float>(float x, float z, float top)>;

/// The filmed car as the camera rig hands it over.
struct CameraCar {
    Vec3 position;  ///< The pivot: raised along the car's up by its pivot height.
    Vec3 velocity;  ///< m/s
    float yaw = 0;  ///< Heading of the car's forward, radians.
    float pitch = 0;
    float front = 2.25f;  ///< Of the body ahead of the pivot.
    float rear = 2.25f;
    float half_width = 0.875f;
    render::Mat4 model;
};

/// Films one car with a randomly composed shot: beside the road, above the car, circling it, low
/// ahead of or behind it, or from one of its camera points. Everything follows from the shot's
/// seed, the ticks stepped, the car's motion and the ground. Owned by a camera rig; main thread.
class ProceduralCamera {
public:
    struct Spring {
        float value = 0;
        float target = 0;
        float velocity = 0;
    };
    struct Damper {
        float value = 0;
        float velocity = 0;
        float last_input = 0;
    };

    /// rotate_z(roll) x rotate_x(pitch) x rotate_y(yaw), from degrees.
    static render::Mat4 rotation(float roll, float pitch, float yaw);
    /// Follows the car's position and heading, but not its pitch or roll.
    render::Mat4 car_frame(const CameraCar& car) const;

    void start(const ProceduralShot& shot, const CameraCar& car, const GroundProbe& ground,
               const std::vector<CarMount>& mounts);
    /// One 1/60 s tick.
    void step(const CameraCar& car);
    /// `alpha` is the part of a tick since the last step. Also sets `eye` and, for some kinds,
    /// `focus`.
    render::Mat4 view(const CameraCar& car, const GroundProbe& ground, float alpha);

    float draw();
    void step_spring(Spring& spring, float stiffness, float probability);
    static void step_damper(Damper& damper, float input);

    std::int32_t kind = ProceduralShot::kRoadside;
    std::uint32_t random = 0;
    float focal = 1.435f;
    float focus = 100;
    Vec3 eye;
    float roll = 0;  ///< Degrees.
    float fov = 70;  ///< Degrees.
    render::Mat4 fixed_view;

    // Overhead.
    Vec3 offset;
    Spring aim_pitch;
    Spring aim_yaw;
    Spring drift_x;
    Spring drift_z;

    // Orbit.
    float extra_radius = 0;
    float start_angle = 0;
    float sweep = 0;
    float direction = 1;
    float lateral_end = 0;
    float lateral_start = 0;
    float depth_end = 0;
    float depth_start = 0;
    float height_end = 0;
    float height_rise = 0;
    float length = 0.01f;
    float remaining = 0;

    // Tracking.
    bool behind = false;
    float distance = 0;
    float height = 0;
    float lateral = 0;
    float aim_height = 0;
    float speed_factor = 0;
    Spring shake_a;
    Spring shake_b;
    Damper shake_c;
    Damper shake_d;

    CarMount mount;

private:
    /// Where a roadside camera stands and how it is turned, in degrees.
    struct RoadsideSpot {
        Vec3 at;
        float yaw = 0;
        float pitch = 0;
        float tilt = 0;
    };

    void start_roadside(const CameraCar& car, const GroundProbe& ground, float duration);
    /// On the ground of the car's predicted path, a little or well ahead, looking along it or
    /// back; false where there is no ground.
    bool roadside_on_path(const CameraCar& car, const GroundProbe& ground, float duration,
                          RoadsideSpot& spot);
    /// On the ground beside the car, looking ahead of it; false where there is no ground.
    bool roadside_beside(const CameraCar& car, const GroundProbe& ground, RoadsideSpot& spot);
    void start_overhead();
    void start_orbit(float duration);
    void start_tracking(const CameraCar& car);
    void step_tracking(const CameraCar& car);
    render::Mat4 overhead_view(const render::Mat4& frame);
    render::Mat4 orbit_view(const CameraCar& car, const GroundProbe& ground, float alpha,
                            const render::Mat4& frame);
    render::Mat4 tracking_view(const CameraCar& car, const GroundProbe& ground,
                               const render::Mat4& frame);
    Vec3 world_of(const CameraCar& car, Vec3 e) const;
};

/// Lingers at the sides and passes quickly behind and ahead of the car. Degrees.
float orbit_ease(float angle);

}  // namespace trov::race
