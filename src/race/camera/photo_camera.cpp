/*
 * Flies the free camera of photo mode and supplies the names, ratios and guide lines of its menus.
 * `begin` takes over an existing view as position, yaw and pitch, `update` and `aim` change those
 * from held controls and from drags, and `view` turns them back into a matrix. Both `update` and
 * `aim` return whether there was input to act on, and such input restarts `still_time`, which
 * grows only in an idle `update`.
 */
#include "race/camera/photo_camera.h"

#include <algorithm>
#include <cmath>

namespace trov::race {
namespace {

constexpr float kTwoPi = 6.2831855f;
// Just short of a quarter turn (1.5708), so that `forward` does not become parallel to the up
// vector that `view` hands to `look_at`.
constexpr float kMostPitch = 1.5f;
constexpr float kMostRoll = 1.5708f;
constexpr float kLeastZoom = 0.1f;
constexpr float kMostZoom = 1.75f;
constexpr float kLeash = 200;
constexpr float kAboveGround = 0.3f;

float clamp_zoom(float zoom) {
    return std::clamp(zoom, kLeastZoom, kMostZoom);
}

}  // namespace

std::string_view photo_follow_name(PhotoFollow follow) {
    return follow == PhotoFollow::fixed_to_car ? "Fixed to car" : "Roadside";
}

// Only the roadside choice depends on the subject: panning needs a car to turn after, so without
// one the camera stays still.
PhotoMode photo_follow_mode(PhotoFollow follow, bool has_subject) {
    if (follow == PhotoFollow::fixed_to_car) {
        return PhotoMode::fixed_to_car;
    }
    return has_subject ? PhotoMode::panning : PhotoMode::still;
}

std::string_view photo_aspect_name(PhotoAspect aspect) {
    return aspect == PhotoAspect::classic ? "4:3" : "16:9";
}

float photo_aspect_ratio(PhotoAspect aspect) {
    return aspect == PhotoAspect::classic ? 1.3333334f : 1.7777778f;
}

std::string_view photo_orientation_name(PhotoOrientation orientation) {
    return orientation == PhotoOrientation::portrait ? "Portrait" : "Landscape";
}

float photo_frame_ratio(PhotoAspect aspect, PhotoOrientation orientation) {
    const float ratio = photo_aspect_ratio(aspect);
    return orientation == PhotoOrientation::portrait ? 1 / ratio : ratio;
}

std::string_view photo_grid_name(PhotoGrid grid) {
    switch (grid) {
    case PhotoGrid::thirds:
        return "Rule of thirds";
    case PhotoGrid::square_diagonals:
        return "Square diagonals";
    case PhotoGrid::golden_triangle:
        return "Golden triangle";
    default:
        return "Off";
    }
}

std::vector<GridLine> photo_grid_lines(PhotoGrid grid, float ratio) {
    ratio = std::max(ratio, 0.001f);
    switch (grid) {
    case PhotoGrid::thirds:
        return {{1.0f / 3, 0, 1.0f / 3, 1},
                {2.0f / 3, 0, 2.0f / 3, 1},
                {0, 1.0f / 3, 1, 1.0f / 3},
                {0, 2.0f / 3, 1, 2.0f / 3}};
    case PhotoGrid::square_diagonals:
        // The guides are the diagonals of two squares as wide as the picture's short side, pushed
        // against opposite ends. At 16:9 k is 0.5625, so the squares span x from 0 to 0.5625 and
        // from 0.4375 to 1. A portrait picture stacks them along y instead.
        if (ratio >= 1) {
            const float k = 1 / ratio;
            return {{0, 0, k, 1}, {0, 1, k, 0}, {1, 0, 1 - k, 1}, {1, 1, 1 - k, 0}};
        } else {
            const float k = ratio;
            return {{0, 0, 1, k}, {1, 0, 0, k}, {0, 1, 1, 1 - k}, {1, 1, 0, 1 - k}};
        }
    case PhotoGrid::golden_triangle: {
        // One diagonal, and the perpendiculars dropped on it from the other two corners. The right
        // angles must hold in the picture's real shape, not in fractions, hence the squared ratio:
        // at 16:9 a is 0.24, so the first foot is (0.24, 0.76).
        const float a = 1 / (1 + ratio * ratio);
        const float b = ratio * ratio / (1 + ratio * ratio);
        return {{0, 1, 1, 0}, {0, 0, a, 1 - a}, {1, 1, b, 1 - b}};
    }
    default:
        return {};
    }
}

void PhotoCamera::begin(Vec3 eye, const render::Mat4& view_matrix, float new_zoom,
                        Vec3 new_anchor) {
    position = eye;
    anchor = new_anchor;
    // Row 2 of a view matrix is the camera's backward axis in world space. Yaw and pitch are
    // solved as the inverse of `forward`, and any roll of the old view is dropped.
    const Vec3 back = render::xyz(view_matrix.row(2));
    const Vec3 f = -normalize(back);
    yaw = std::atan2(-f.x, -f.z);
    pitch = std::clamp(std::asin(std::clamp(f.y, -1.0f, 1.0f)), -kMostPitch, kMostPitch);
    roll = 0;
    zoom = clamp_zoom(new_zoom);
    still_time = 0;
}

bool PhotoCamera::update(const PhotoInput& input, double dt) {
    if (input.move_x == 0 && input.move_y == 0 && input.look_x == 0 && input.look_y == 0 &&
        input.rise == 0 && input.zoom == 0 && input.roll == 0) {
        still_time += dt;
        return false;
    }
    still_time = 0;
    // A long frame counts as at most 0.1 s, so a stall does not fling the camera away.
    const float d = static_cast<float>(std::min(dt, 0.1));
    const float z8 = zoom / 0.8f;
    // Turning slows as the view narrows: 1.75 rad/s at zoom 0.8, about 0.22 at zoom 0.1, and no
    // faster than 2.625 from zoom 1.2 upwards.
    const float turn = z8 < 0.1f ? 0.175f : std::min(z8, 1.5f) * 1.75f;
    // Exponential, so equal times scale the zoom equally at any frame rate: one second at input 1
    // multiplies it by about 0.41.
    zoom = clamp_zoom(zoom * std::exp(-0.9f * input.zoom * d));
    yaw = std::remainder(yaw - turn * d * input.look_x, kTwoPi);
    pitch = std::clamp(pitch + turn * d * input.look_y, -kMostPitch, kMostPitch);
    roll = std::clamp(roll + 0.8f * d * input.roll, -kMostRoll, kMostRoll);

    const float speed = input.fast ? 5.0f : 1.0f;
    // Travel uses the new yaw but not the pitch, so flying forward while looking down keeps its
    // height. The pace is 6 m/s, or 30 when fast.
    const float mx = 6 * input.move_x * speed * d;
    const float mz = 6 * input.move_y * speed * d;
    Vec3 p{position.x + std::cos(yaw) * mx - std::sin(yaw) * mz,
           position.y + 3 * input.rise * speed * d,
           position.z - std::sin(yaw) * mx - std::cos(yaw) * mz};
    if (const float away = length(p - anchor); away > kLeash) {
        p = anchor + (p - anchor) * (kLeash / away);
    }
    // The ground limit follows the leash, so it has the last word on height.
    if (ground) {
        if (const std::optional<float> g = ground(p.x, p.z, std::max(position.y, p.y) + 0.3f)) {
            p.y = std::max(p.y, *g + kAboveGround);
        }
    }
    position = p;
    return true;
}

// A factor of zero or less leaves the zoom alone; a factor of 2 halves it, which narrows the view.
bool PhotoCamera::aim(float dyaw, float dpitch, float factor) {
    if (dyaw == 0 && dpitch == 0 && (factor == 1 || factor <= 0)) {
        return false;
    }
    still_time = 0;
    yaw = std::remainder(yaw + dyaw, kTwoPi);
    pitch = std::clamp(pitch + dpitch, -kMostPitch, kMostPitch);
    if (factor > 0) {
        zoom = clamp_zoom(zoom / factor);
    }
    return true;
}

void PhotoCamera::step_follow(int step) {
    // Keeping the low bit wraps between the two values in both directions: 0 with step -1 gives 1.
    // The shutter below stops at its ends instead.
    follow = (follow + step) & 1;
    still_time = 0;
}

void PhotoCamera::step_shutter(int step) {
    shutter = std::clamp(shutter + step, 0, static_cast<int>(kShutterDenominators.size()) - 1);
    still_time = 0;
}

Vec3 PhotoCamera::forward() const {
    return {-std::sin(yaw) * std::cos(pitch), std::sin(pitch), -std::cos(yaw) * std::cos(pitch)};
}

render::Mat4 PhotoCamera::view() const {
    const render::Mat4 look = render::look_at(position, position + forward(), {0, 1, 0});
    // Roll is multiplied on the left, so it turns the finished picture about the view axis.
    return roll != 0 ? render::rotate_z(roll) * look : look;
}

}  // namespace trov::race
