/*
 * Places the replay and custom cameras, and derives custom cameras from the built-in modes. In a
 * replay the director's shot decides between a view from a car, a composed procedural shot and a
 * plain eye and target; without a valid shot the nearest trackside post films. A custom camera is
 * placed from the bumper: the bumper view is computed and stored first, then the seat, look and
 * body roll are worked out in the car's or the chase springs' axes. The resulting eye and
 * custom_frame are what custom_seat later builds on.
 */
#include <algorithm>
#include <cmath>

#include "core/time/tick.h"
#include "race/camera/camera_rig.h"
#include "race/camera/rig_angles.h"
#include "race/clock/quaternion.h"

// The replay camera, the custom cameras and the placements made from them.
namespace trov::race {
namespace {

using namespace rig;

constexpr float kLensHeight = 0.7686f;
constexpr float kLeastFov = 0.02f;
constexpr float kMostFov = 2.4f;
constexpr float kLookAbove = 0.7f;
constexpr float kPostLead = 20;  ///< Metres ahead of the car at which a trackside post is sought.
constexpr std::uint32_t kKeepsCarDrawn = 0x2;

// A longer focal narrows the view: 1.435 gives about 0.98 rad. The floor of 0.001 avoids dividing
// by zero.
float lens_fov(float focal) {
    return std::clamp(2 * std::atan(kLensHeight / std::max(focal, 0.001f)), kLeastFov, kMostFov);
}

/// (x, y, -z) in the frame of right, up and forward.
Vec3 in_frame(Vec3 right, Vec3 up, Vec3 forward, Vec3 local) {
    return right * local.x + up * local.y - forward * local.z;
}

/// Tilts both axes down about their right axis.
void pitch_down(Vec3& forward, Vec3& up, float pitch) {
    // Both old axes are copied first, since each new one mixes the two; using the changed forward
    // for up would spoil their right angle.
    const Vec3 f = forward;
    const Vec3 u = up;
    forward = f * std::cos(pitch) - u * std::sin(pitch);
    up = u * std::cos(pitch) + f * std::sin(pitch);
}

/// A custom camera's own axes, tilted down on the hood as the car's hood asks.
void custom_axes(const HoodCameraProfile& hood, const CustomCamera& camera, Vec3& local_forward,
                 Vec3& local_up) {
    camera.axes(local_forward, local_up);
    if (camera.mount == CustomCamera::Mount::hood) {
        if (const float pitch = hood_camera_pitch(hood, camera); pitch != 0) {
            pitch_down(local_forward, local_up, pitch);
        }
    }
}

/// Where a custom camera sits in the car's frame: where it says, or on the hood or roof of this
/// car, from the bumper's mount.
Vec3 custom_eye(const HoodCameraProfile& hood, const sim::VehicleSetup& setup,
                const CustomCamera& camera, Vec3 bumper_mount) {
    // Measured from the bumper camera's eye. The hood and roof helpers measure from the car's
    // centre instead, so the bumper mount is added here and cancels when place_custom subtracts
    // it.
    Vec3 local_eye{camera.x, camera.y, camera.z};
    if (camera.mount == CustomCamera::Mount::hood) {
        local_eye = hood_camera_eye(hood, setup, camera) + bumper_mount;
    } else if (camera.mount == CustomCamera::Mount::roof) {
        local_eye = roof_camera_eye(hood, setup, camera) + bumper_mount;
    }
    return local_eye;
}

/// The body's box about its centre `h0` up: the model's where it is known, else one of the car's
/// size, or a common car's.
std::array<float, 6> seat_box(const std::array<float, 6>& body_box, bool valid,
                              const sim::VehicleSetup& setup, float h0) {
    // Three minima, then three maxima, in x, y, z order. With no sizes known and h0 at 0.13, the
    // box runs from (-0.9, -0.13, -2.2) to (0.9, 1.17, 2.2).
    if (valid) {
        return body_box;
    }
    const float half_length = setup.length > 0 ? setup.length / 2 : 2.2f;
    const float half_width = setup.width > 0 ? setup.width / 2 : 0.9f;
    const float top = (setup.height > 0 ? setup.height : 1.3f) - h0;
    return {-half_width, -h0, -half_length, half_width, top, half_length};
}

/// Whether a seat inside the body, looking forward from behind its nose, has the body in view.
bool body_blocks(const std::array<float, 6>& box, Vec3 seat, Vec3 turned_forward) {
    // The margins count a seat just outside the box as inside, with more room above and below than
    // at the sides.
    const bool inside = seat.x >= box[0] - 0.1f && seat.x <= box[3] + 0.1f &&
                        seat.z >= box[2] - 0.1f && seat.z <= box[5] + 0.1f &&
                        seat.y >= box[1] - 0.5f && seat.y <= box[4] + 0.6f;
    const float half_length = (box[5] - box[2]) / 2;
    return inside && turned_forward.z > 0.2f && seat.z < half_length - 0.3f;
}

}  // namespace

void CameraRig::place_replay(const Car& car, double dt) {
    const Vec3 aim = replay_aim_.value_or(car.position);
    const Vec3 look_point = aim + Vec3{0, kLookAbove, 0};
    // Cleared before any of the early returns, so no flag survives from the last frame's shot.
    director_shot = -1;
    shot_flag = false;
    onboard = onboard_hides_car = onboard_latched = false;
    if (director) {
        const ReplayDirector::Shot shot = director->update(course_distance, lap, aim, dt,
                                                           replay_pair_ ? &*replay_pair_ : nullptr);
        director_shot = shot.shot;
        shot_flag = shot.valid && shot.flag;
        if (shot.valid && shot.onboard) {
            // A ride shot uses the replay state where one was given for this frame; otherwise the
            // camera sits on the car passed in, with that car's length.
            onboard_latched = shot.ride && replay_state_;
            const sim::VehicleState& ridden = onboard_latched ? *replay_state_ : *car.state;
            const float car_length = onboard_latched ? replay_car_length_ : car.setup->length;
            const Vec3 forward = rotate(ridden.orientation, {0, 0, -1});
            const Vec3 up = rotate(ridden.orientation, {0, 1, 0});
            // The eye sits 0.62 up and 0.15 behind the nose: a length of 4.5 gives z = -2.1, with
            // forward along -z.
            const Vec3 from =
                ridden.position + rotate(ridden.orientation, {0, 0.62f, 0.15f - 0.5f * car_length});
            look_from(from, from + forward * 10 - up * 0.25f, up, 0.9f);
            focus = 100;
            onboard = onboard_hides_car = true;
            return;
        }
        if (shot.valid && shot.kind >= 0 && place_procedural(car, shot, dt)) {
            return;
        }
        if (shot.valid) {
            eye = shot.eye;
            view = render::rotate_z(shot.roll) * render::look_at(shot.eye, shot.look, {0, 1, 0});
            fov = std::clamp(shot.fov, kLeastFov, kMostFov);
            focus = length(shot.look - shot.eye);
            return;
        }
    }
    place_trackside(car, look_point);
}

bool CameraRig::place_procedural(const Car& car, const ReplayDirector::Shot&, double dt) {
    const CameraCar filmed = camera_car(*car.state, *car.setup);
    // A new cut count means a new shot, which is started once and then only stepped. The mounts
    // are therefore read on the frame of the cut alone.
    if (director->cut_count() != procedural_shot_) {
        procedural_shot_ = director->cut_count();
        static const std::vector<CarMount> kNoMounts;
        procedural.start(director->procedural(), filmed, ground_query,
                         frame_mounts_ ? *frame_mounts_ : kNoMounts);
        procedural_clock_ = 0;
    }
    procedural_clock_ += dt;
    for (int i = 0; i < kMostSteps && procedural_clock_ >= kTickSeconds; ++i) {
        procedural_clock_ -= kTickSeconds;
        procedural.step(filmed);
    }
    // Time beyond the twelve ticks is dropped, which also keeps alpha within one tick.
    if (procedural_clock_ > kTickSeconds) {
        procedural_clock_ = 0;
    }
    // The clock's remainder is passed in ticks: 0.005 s becomes 0.3. Eye, focus and focal are read
    // afterwards because this call can change them.
    view = procedural.view(filmed, ground_query, static_cast<float>(procedural_clock_ * 60));
    eye = procedural.eye;
    focus = procedural.focus;
    onboard = procedural.kind == ProceduralShot::kMount;
    // The car is hidden for a mounted camera unless the mount's extra bits ask to keep it drawn.
    onboard_hides_car = onboard && !(procedural.mount.extra & kKeepsCarDrawn);
    fov = lens_fov(procedural.focal);
    return true;
}

// With no posts the camera hangs 14 behind and 6 above the car, along the eased heading.
void CameraRig::place_trackside(const Car& car, Vec3 look_point) {
    if (tv_cameras.empty()) {
        const Vec3 from = car.position + Vec3{14 * std::sin(heading_), 6, 14 * std::cos(heading_)};
        look_from(from, look_point, {0, 1, 0}, 0.7f);
        focus = length(look_point - from);
        return;
    }
    const float wanted = course_distance + kPostLead;
    const auto gap = [&](const TvCamera& post) {
        const float d = post.distance - wanted;
        // Measures the short way round the lap. On a course of 5000 with the car at 4990, the
        // wanted point is 5010 and a post at 15 is 5 away. Without a course length the plain
        // difference is used.
        return course_length > 0 ? std::abs(std::remainder(d, course_length)) : std::abs(d);
    };
    int nearest = 0;
    for (int i = 1; i < std::ssize(tv_cameras); ++i) {
        // The strict comparison keeps the earlier post on a tie.
        if (gap(tv_cameras[i]) < gap(tv_cameras[nearest])) {
            nearest = i;
        }
    }
    tv_camera = nearest;
    const TvCamera& post = tv_cameras[nearest];
    eye = post.position;
    view = render::look_at(eye, look_point, {0, 1, 0});
    focus = length(look_point - eye);
    // Frames about 6 either side of the target: at 60 away with zoom 1 the angle is 0.2 rad. The
    // limits stop it from collapsing far off or opening too wide close up.
    fov = std::clamp(2 * std::atan(6 / std::max(focus, 1.0f)) / post.zoom, 0.08f, 0.9f);
}

void CameraRig::place_custom(const Car& car) {
    const CustomCamera* camera = selected_custom();
    if (!camera) {
        place_mount(car, mounts_[1], false);
        return;
    }
    // Run for its results, which are stored as the bumper view before the custom placement
    // overwrites eye, view and fov.
    place_mount(car, mounts_[0], true);
    bumper_eye = eye;
    bumper_view = view;
    bumper_fov = fov;

    const bool follows = camera->mount == CustomCamera::Mount::follow;
    Vec3 forward = car.forward;
    Vec3 up = car.up;
    if (follows) {
        // Asks for the axes without the look, because the matrix below applies it for every kind
        // of mount; taking it here as well would turn the camera twice.
        chase_axes(forward, up, false);
    }
    Vec3 right = normalize(cross(forward, up));
    const render::Mat4 look = render::rotate_y(-(look_back ? kPi : look_angle_));

    Vec3 local_forward;
    Vec3 local_up;
    custom_axes(hood_profile, *camera, local_forward, local_up);
    const Vec3 bumper_mount = mounts_[0];
    const Vec3 local_eye = custom_eye(hood_profile, *car.setup, *camera, bumper_mount);
    // The look turns the seat about the bumper camera's eye, then subtracting the mount makes it
    // relative to the car's centre.
    const Vec3 seat = look.transform_direction(local_eye) - bumper_mount;
    const Vec3 centre = car.position + rotate(car.state->orientation, {0, car.centre_height, 0});
    eye = centre + in_frame(right, up, forward, seat);

    const std::array<float, 6> box =
        seat_box(body_box, body_box_valid, *car.setup, car.centre_height);
    const Vec3 turned_forward = look.transform_direction(local_forward);
    body_blocks_ =
        body_blocks(box, seat, turned_forward) && camera->mount != CustomCamera::Mount::roof;

    // Done after the eye is set, so a smaller roll share levels the view while the seat stays
    // fixed to the body. The right axis is rebuilt to match the new up.
    if (!follows) {
        up = roll_share_up(forward, up, camera->body_roll);
        right = normalize(cross(forward, up));
    }
    custom_frame = render::from_columns(right, up, -forward);
    const Vec3 target = eye + in_frame(right, up, forward, turned_forward);
    const Vec3 view_up = in_frame(right, up, forward, look.transform_direction(local_up));
    view = render::look_at(eye, target, view_up);
    fov = camera->fov * kPi / 180;
}

// Finds the level up vector around the axis, measures the body's roll from it and applies a share:
// 0.5 of a 20 degree roll leaves 10. Shares of 0 or less give a level view. A nearly vertical axis
// has no usable level, so up is returned unchanged. The axis must be of unit length.
Vec3 roll_share_up(Vec3 axis, Vec3 up, float share) {
    if (share >= 1 || std::abs(axis.y) >= 0.999f) {
        return up;
    }
    const Vec3 w = normalize(Vec3{0, 1, 0} - axis * axis.y);
    const float theta = std::atan2(dot(axis, cross(w, up)), dot(w, up));
    const float phi = std::max(share, 0.0f) * theta;
    return normalize(w * std::cos(phi) + cross(axis, w) * std::sin(phi));
}

// Expresses a built-in mode as a custom camera, with positions measured from the bumper camera's
// eye. The starting values are those of chase, which the default case keeps. Fields of view are
// the modes' radians in degrees, such as 0.72 as 41.25.
CustomCamera CameraRig::preset(CameraMode m, const sim::VehicleSetup& setup) const {
    const float h0 = setup.pivot_height > 0 ? setup.pivot_height : 0.13f;
    CustomCamera camera{.id = 0, .name = {}, .x = 0, .y = 0, .z = 0};
    const Vec3 bumper = mounts_[0];
    Vec3 position = bumper - mounts_[1];
    camera.mount = CustomCamera::Mount::follow;
    camera.fov = 47.858646f;
    switch (m) {
    case CameraMode::far_chase:
        position = bumper + Vec3{0, 2.4f - h0, 0.5f * setup.length + 7.5f};
        // The far chase view drops from 2.4 to 1 over the distance to its target: for a length of
        // 4.5 that is 1.4 over 12.25, about 6.5 degrees down.
        camera.pitch = -std::atan2(1.4000001f, 0.5f * setup.length + 10) * 57.295776f;
        camera.fov = 41.25296f;
        break;
    case CameraMode::roof:
        camera.mount = CustomCamera::Mount::body;
        position = bumper + Vec3{0, setup.height + 0.2f - h0, 0.2f};
        camera.pitch = -5.142764f;
        camera.fov = 48.701412f;
        break;
    case CameraMode::bumper:
        camera.mount = CustomCamera::Mount::body;
        position = {};
        camera.car_hidden = true;
        camera.hud_incar = true;
        camera.mirror = true;
        break;
    default:
        break;
    }
    camera.x = position.x;
    camera.y = position.y;
    camera.z = position.z;
    camera.mirror_y = 0.11607143f;
    camera.clamp();
    return camera;
}

// Gives the pose of something held before the camera. Cameras fixed to the car keep the frame's
// pitch and roll; a level request or a following camera keeps just its heading.
render::Mat4 CameraRig::custom_seat(bool level, Vec3 offset) const {
    const CustomCamera* camera = mode == CameraMode::custom ? selected_custom() : nullptr;
    const bool fixed_to_car =
        (camera && camera->mount != CustomCamera::Mount::follow) ||
        ((mode == CameraMode::bumper || mode == CameraMode::roof) && !intro && !free_view_);
    render::Mat4 rotation;
    if (!level && fixed_to_car) {
        rotation = custom_frame;
    } else {
        const Vec3 back = custom_frame.column(2);
        rotation = render::rotate_y(std::atan2(back.x, back.z));
    }
    const float yaw = camera ? camera->yaw * kDegree : 0;
    const float look = look_back ? kPi : look_angle_;
    // Read from the right: the yaw and look turn first, then the offset applies along the frame's
    // own axes, so looking round does not swing the offset.
    return render::translate(eye) * rotation * render::translate(offset) *
           render::rotate_y(-(yaw + look));
}

// Aims level at half the chassis height: 1400 mm puts eye and target at 0.7. The distance b comes
// to about -11.55, so the eye lies near x = -4.33, z = -10.71, and the field of view is about
// 0.158 rad.
IconCamera car_icon_camera(float chassis_height_mm) {
    const float a = std::tan(0.157f);
    const float y = chassis_height_mm * 0.001f * 0.5f;
    const float b = (64 / a) / -35;
    return {.eye = {b * 0.3746066f, y, b * 0.92718387f},
            .target = {0, y, 0},
            .fov = 2 * std::atan(32 / (64 / a)),
            .distance_scale = 2.0f};
}

}  // namespace trov::race
