/*
 * Keeps a player's camera within its limits and applies the editor's moves to it. A moved eye
 * passes through clamp after an orbit or a pan, while looking changes just two angles and limits
 * them itself. Orbit and look take radians and convert them, since the camera stores degrees.
 * Panning takes its directions from axes, so it follows the camera's own yaw, pitch and roll.
 */
#include "race/camera/custom_camera.h"

#include <algorithm>
#include <cmath>

#include "core/text/utf8.h"
#include "render/math/matrix.h"

namespace trov::race {
namespace {

constexpr float kRadiansPerDegree = 0.017453292f;
constexpr float kMostDistance = 60;
constexpr float kMostElevation = 1.553343f;  ///< 89 degrees.
constexpr float kPivotRadius = 0.05f;

struct Limits {
    float lateral;
    float height_min;
    float height_max;
    float forward;
};

// Null means the mount has no box of its own: body and follow are bound by the 60 m distance limit
// in clamp alone.
const Limits* limits_of(CustomCamera::Mount mount) {
    static constexpr Limits kHood = {kHoodLateral, kHoodHeightMin, kHoodHeightMax, kHoodForward};
    static constexpr Limits kSeat = {kSeatLateral, kSeatHeightMin, kSeatHeightMax, kSeatForward};
    static constexpr Limits kRoof = {kRoofLateral, kRoofHeightMin, kRoofHeightMax, kRoofForward};
    switch (mount) {
    case CustomCamera::Mount::hood:
        return &kHood;
    case CustomCamera::Mount::incar:
        return &kSeat;
    case CustomCamera::Mount::roof:
        return &kRoof;
    default:
        return nullptr;
    }
}

float finite_or(float value, float fallback) {
    return std::isfinite(value) ? value : fallback;
}

/// Degrees into (-180, 180].
float wrap_yaw(float degrees) {
    // For 540, remainder rounds 1.5 turns to the even 2 and gives -180, which is folded onto 180
    // so that one heading has one value.
    const float wrapped = std::remainder(degrees, 360.0f);
    return wrapped == -180 ? 180 : wrapped;
}

}  // namespace

std::string_view mount_name(CustomCamera::Mount mount) {
    switch (mount) {
    case CustomCamera::Mount::body:
        return "body";
    case CustomCamera::Mount::hood:
        return "hood";
    case CustomCamera::Mount::incar:
        return "incar";
    case CustomCamera::Mount::roof:
        return "roof";
    default:
        return "follow";
    }
}

void CustomCamera::clamp() {
    // std::clamp would pass a NaN on, so a fallback replaces a value that is not finite before it
    // is limited.
    if (const Limits* limits = limits_of(mount)) {
        x = std::clamp(finite_or(x, 0), -limits->lateral, limits->lateral);
        y = std::clamp(finite_or(y, 0), limits->height_min, limits->height_max);
        z = std::clamp(finite_or(z, 0), -limits->forward, limits->forward);
    }
    const float distance = std::sqrt(x * x + y * y + z * z);
    // The negated test also lets a NaN distance in. A finite eye too far out keeps its direction:
    // (0, 0, 120) is scaled by 0.5 to (0, 0, 60). Otherwise, squares that overflow included, the
    // eye returns to its default place.
    if (!(distance <= kMostDistance)) {
        if (std::isfinite(distance)) {
            const float shrink = kMostDistance / distance;
            x *= shrink;
            y *= shrink;
            z *= shrink;
        } else {
            x = 0;
            y = 0.7f;
            z = 6;
        }
    }
    yaw = wrap_yaw(finite_or(yaw, 0));
    pitch = std::clamp(finite_or(pitch, 0), -89.0f, 89.0f);
    roll = std::clamp(finite_or(roll, 0), -90.0f, 90.0f);
    body_roll = std::clamp(finite_or(body_roll, 1), 0.0f, 1.0f);
    fov = std::clamp(finite_or(fov, 47.9f), 15.0f, 100.0f);
    mirror_x = std::clamp(finite_or(mirror_x, 0.5f), 0.0f, 1.0f);
    mirror_y = std::clamp(finite_or(mirror_y, 0.116071425f), 0.0f, 1.0f);
    mirror_size = std::clamp(finite_or(mirror_size, 1), 0.4f, 3.0f);
    if (name.size() > kMaxCameraNameBytes) {
        name = std::string(utf8::cut(name, kMaxCameraNameBytes));
    }
}

void CustomCamera::axes(Vec3& forward, Vec3& up) const {
    const render::Mat4 r = render::rotate_y(-(yaw * kRadiansPerDegree)) *
                           render::rotate_x(pitch * kRadiansPerDegree) *
                           render::rotate_z(-(roll * kRadiansPerDegree));
    forward = r.transform_direction({0, 0, -1});
    up = r.transform_direction({0, 1, 0});
}

void orbit_camera(CustomCamera& camera, const Vec3& pivot, float dyaw, float dpitch) {
    const Vec3 d = Vec3{camera.x, camera.y, camera.z} - pivot;
    const float r = std::sqrt(d.z * d.z + d.x * d.x + d.y * d.y);
    const float new_yaw = wrap_yaw(camera.yaw - dyaw / kRadiansPerDegree);
    // Near the pivot there is no steady direction to orbit by, and d.y / r would divide by zero at
    // r = 0, so the camera turns in place.
    if (r < kPivotRadius) {
        camera.yaw = new_yaw;
        camera.pitch = std::clamp(camera.pitch - dpitch / kRadiansPerDegree, -89.0f, 89.0f);
        return;
    }
    const float azimuth = std::atan2(d.x, d.z);
    const float elevation = std::asin(std::clamp(d.y / r, -1.0f, 1.0f));
    const float a = dyaw + azimuth;
    const float e = std::clamp(dpitch + elevation, -kMostElevation, kMostElevation);
    camera.x = pivot.x + r * (std::sin(a) * std::cos(e));
    camera.y = pivot.y + r * std::sin(e);
    camera.z = pivot.z + r * (std::cos(a) * std::cos(e));
    camera.yaw = new_yaw;
    // Pitch follows the elevation really gained, not the one asked for. From 80 degrees, a move of
    // 20 stops at 89, so the pitch changes by 9 and the view stops with the eye.
    camera.pitch = std::clamp(camera.pitch - (e - elevation) / kRadiansPerDegree, -89.0f, 89.0f);
    camera.clamp();
}

void look_camera(CustomCamera& camera, float dyaw, float dpitch) {
    camera.yaw = wrap_yaw(dyaw / kRadiansPerDegree + camera.yaw);
    camera.pitch = std::clamp(dpitch / kRadiansPerDegree + camera.pitch, -89.0f, 89.0f);
}

void pan_camera(CustomCamera& camera, float right, float up, float forward) {
    Vec3 f;
    Vec3 u;
    camera.axes(f, u);
    // Forward (0, 0, -1) cross up (0, 1, 0) is (1, 0, 0), the camera's right; swapping the
    // operands would pan the wrong way.
    const Vec3 s = normalize(cross(f, u));
    const Vec3 p = ((Vec3{camera.x, camera.y, camera.z} + s * right) + u * up) + f * forward;
    camera.x = p.x;
    camera.y = p.y;
    camera.z = p.z;
    camera.clamp();
}

}  // namespace trov::race
