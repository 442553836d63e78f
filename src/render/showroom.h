#pragma once

#include <array>
#include <cstdint>
#include <optional>

#include "core/bytes/bytes.h"
#include "render/draw/draw_options.h"

namespace trov::render {

/// The lights and the camera of a car showroom, from a "menu/showroom_*" file. The screens that
/// show cars run the springs; angles are in degrees.
struct ShowroomCamera {
    Vec3 ambient;
    std::array<Vec3, 3> light_ambient;
    std::array<Vec3, 3> light_diffuse;
    std::array<Vec3, 3> light_specular;
    std::array<Vec3, 3> light_dir;  ///< In view space.

    Vec3 look_start;  ///< The look-at point springs from here to `look_rest`.
    Vec3 look_rest;
    float look_stiffness = 0;
    float look_damping = 0;

    float pitch_start = 0;
    float yaw_start = 0;
    float distance_start = 0;
    float pitch_push = 0;  ///< Constant accelerations.
    float yaw_push = 0;
    float turn_damping = 0;
    float distance_rest = 0;
    float distance_stiffness = 0;
    float distance_damping = 0;

    Vec2 view_offset;  ///< A fixed extra shift and turn of the view.
    float view_pitch = 0;
    float view_yaw = 0;
    float fov = 0;               ///< Horizontal.
    std::int32_t lights_on = 0;  ///< Bit k switches light k on.

    bool operator==(const ShowroomCamera&) const = default;
};

/// Nothing when the file is too short.
std::optional<ShowroomCamera> parse_showroom_camera(ByteSpan bytes);

/// The same showroom seen from the other side.
ShowroomCamera mirrored(ShowroomCamera camera);

/// The options of a showroom view. `mirrored` is for the reflection in the floor, where the
/// lights shine from below. `environment` may be null.
DrawOptions showroom_options(const ShowroomCamera& camera, const Mat4& view, bool mirrored,
                             SDL_GPUTexture* environment, float reflection);

}  // namespace trov::render
