/*
 * Films a car with one of several kinds of shot: from the roadside, from above, in orbit, in front
 * or behind, or from a mount on the car. `start` must come first; it picks the kind and draws the
 * shot's shape from its seed. `step` then advances the moving parts once per tick, and `view`
 * builds the matrix for a frame and leaves `eye` and `focus` to match. Start and step share one
 * random sequence, so adding, removing or reordering a draw changes all that follows it.
 */
#include "race/camera/procedural_camera.h"
#include "core/maths/numeric.h"
#include "core/time/tick.h"

#include <algorithm>
#include <cmath>

#include "core/maths/random.h"
#include "race/camera/direction/course_camera_aim.h"

namespace trov::race {
namespace {

using render::Mat4;

constexpr float kDegree = 0.017453292f;
constexpr float kDegreesPerRadian = 57.29578f;
constexpr float kDefaultFocal = 1.435f;
constexpr float kSlowSquared = 1.929f;     ///< 5 km/h, in m^2/s^2.
constexpr float kShakeSquared = 123.457f;  ///< 40 km/h.
constexpr float kAboveGround = 0.2f;

// The scale of a perspective projection: 90 degrees gives 1, and a narrower view gives more.
float focal_of(float fov_degrees) {
    return 1 / std::tan(fov_degrees / 2 * kDegree);
}

Mat4 rotate_x_degrees(float angle) {
    return render::rotate_x(angle * kDegree);
}

Mat4 rotate_y_degrees(float angle) {
    return render::rotate_y(angle * kDegree);
}

float clamp1(float x) {
    return std::clamp(x, -1.0f, 1.0f);
}

float clamp01(float x) {
    return std::clamp(x, 0.0f, 1.0f);
}

}  // namespace

// Reshapes an orbit angle in degrees so that the camera sweeps quickly past the car's rear (0) and
// front (180) and lingers at its sides. The slope is about 1.43 at 0 and 180 and 0.7 at 90 and
// 270. The quarters mirror one another and meet at multiples of 90: 45 becomes 53.2, and 135
// becomes 126.8.
float orbit_ease(float a) {
    const auto e = [](float t) { return t * (1.4285714f + t * (-0.557143f + t * 0.1285715f)); };
    switch (static_cast<int>(a / 90)) {
    case 0:
        return 90 * e(clamp01(a / 90));
    case 1:
        return 180 - 90 * e(clamp01((180 - a) / 90));
    case 2:
        return 180 + 90 * e(clamp01((a - 180) / 90));
    case 3:
        return 360 - 90 * e(clamp01((360 - a) / 90));
    // Reached at 360, which adding 360 to a tiny negative angle can round to; 0 is the same
    // direction.
    default:
        return 0;
    }
}

// Takes degrees. Yaw acts first on a world vector and roll last, so roll turns the picture about
// the view axis.
Mat4 ProceduralCamera::rotation(float roll_, float pitch, float yaw) {
    return render::rotate_z(roll_ * kDegree) * render::rotate_x(pitch * kDegree) *
           render::rotate_y(yaw * kDegree);
}

// World space to a frame centred on the car and turned by its yaw alone, so shots built on it do
// not tilt with the car's pitch. Car yaw is in radians, unlike the shot angles. `world_of` is the
// way back.
Mat4 ProceduralCamera::car_frame(const CameraCar& car) const {
    return render::rotate_y(-car.yaw) * render::translate(-car.position);
}

Vec3 ProceduralCamera::world_of(const CameraCar& car, Vec3 e) const {
    return car.position + render::rotate_y(car.yaw).transform_direction(e);
}

float ProceduralCamera::draw() {
    GameRandom::next(random);
    return GameRandom::rand01(random);
}

// On a share of ticks the spring gets a new target, at most 128 either side of zero, and is then
// pulled there against drag. A tick uses one or two draws depending on the first. With stiffness 0
// the velocity fades and the value comes to rest where it is.
void ProceduralCamera::step_spring(Spring& spring, float stiffness, float probability) {
    if (draw() < probability) {
        spring.target = draw() * 256 - 128;
    }
    spring.velocity += (stiffness * (spring.target - spring.value) - 10 * spring.velocity) / 60;
    spring.value += spring.velocity / 60;
}

void ProceduralCamera::step_damper(Damper& damper, float input) {
    // Reacts to the change of the input, not its level: a jump kicks the velocity, which then
    // loses a fifth per tick. A lasting jump of 360 moves the value by 0.5 in the end.
    damper.velocity += ((input - damper.last_input) - 12 * damper.velocity) / 60;
    damper.value += damper.velocity / 60;
    damper.last_input = input;
}

void ProceduralCamera::start(const ProceduralShot& shot, const CameraCar& car,
                             const GroundProbe& ground, const std::vector<CarMount>& mounts) {
    // An unknown kind falls to the nearest known one. Focus 100 stays for roadside and mounted
    // shots; the other kinds set their own.
    kind = std::clamp(shot.kind, 0, 4);
    random = shot.seed;
    roll = 0;
    focus = 100;
    switch (kind) {
    case ProceduralShot::kRoadside:
        start_roadside(car, ground, shot.duration);
        break;
    case ProceduralShot::kOverhead:
        start_overhead();
        break;
    case ProceduralShot::kOrbit:
        start_orbit(shot.duration);
        break;
    case ProceduralShot::kTracking:
        start_tracking(car);
        break;
    default:
        // An index outside the list, such as a negative one, gives a default mount instead of
        // reading past the end.
        mount =
            shot.mount >= 0 && shot.mount < std::ssize(mounts) ? mounts[shot.mount] : CarMount{};
        focal = mount.focal > 0 ? mount.focal : kDefaultFocal;
        break;
    }
}

void ProceduralCamera::start_overhead() {
    const float d = 1 + 8 * draw();
    const float a = 2 * kPi * draw();
    const float up = 3 + 4 * draw();
    offset = {d * std::sin(a), up, d * std::cos(a)};
    fov = 55 + 30 * draw();
    focal = focal_of(fov);
    roll = 40 * draw() - 20;
    // The springs carry state from tick to tick, so a camera used for a second shot must clear
    // them.
    aim_pitch = aim_yaw = drift_x = drift_z = {};
}

void ProceduralCamera::start_orbit(float duration) {
    extra_radius = 5 * draw();
    start_angle = 60 * draw() - 30;
    // Between 100 and 760 degrees for shots of three seconds or longer; shorter ones get a smaller
    // range, so that the camera does not whirl.
    sweep = 220 * draw() * std::min(duration, 3.0f) + 100;
    direction = draw() < 0.5f ? -1.0f : 1.0f;
    lateral_end = draw() - 0.5f;
    lateral_start = 3 * draw() - 1.5f;
    depth_end = draw() - 0.5f;
    depth_start = 3 * draw() - 1.5f;
    height_end = draw() + 0.1f;
    height_rise = 2 * draw();
    fov = 40 + 30 * draw();
    focal = focal_of(fov);
    roll = 40 * draw() - 20;
    // The floor keeps `orbit_view` from dividing by zero.
    length = remaining = std::max(duration, 0.01f);
}

void ProceduralCamera::start_tracking(const CameraCar& car) {
    roll = 40 * draw() - 20;
    behind = draw() < 0.5f;
    const float extent = behind ? car.rear : car.front;
    // Measured from the car's origin, so the eye stays 2.5 to 6.5 m clear of the nearer end.
    distance = extent + 2.5f + 4 * draw();
    height = 0.1f + 1.2f * draw();
    lateral = 3 * draw() - 1.5f;
    // About three shots in ten are level and centred on the car.
    if (draw() < 0.3f) {
        lateral = 0;
        roll = 0;
    }
    aim_height = 0.2f + 0.5f * draw();
    // Focuses either on the car's near end or on its origin.
    focus = draw() < 0.5f ? distance - extent : distance;
    fov = 25 + 15 * draw();
    focal = focal_of(fov);
    speed_factor = 0;
    shake_a = shake_b = {};
    shake_c = shake_d = {};
}

void ProceduralCamera::start_roadside(const CameraCar& car, const GroundProbe& ground,
                                      float duration) {
    // A 70-degree lens, kept if the spot beside the car finds no ground; the spot on the path
    // draws its own lens before it asks.
    focal = 1 / std::tan(35 * kDegree);
    RoadsideSpot spot;
    const bool placed = draw() > 0.5f ? roadside_on_path(car, ground, duration, spot)
                                      : roadside_beside(car, ground, spot);
    // Without ground the camera hangs 1 m above the car's present origin and looks the way the car
    // is going.
    if (!placed) {
        spot.at = car.position + Vec3{0, 1, 0};
        spot.yaw = race::aim_yaw(car.velocity);
        spot.pitch = 20 * draw() - 10;
        spot.tilt = 0;
    }
    // Computed once, so the camera stands still in the world while the car drives through the
    // picture.
    fixed_view = rotation(spot.tilt, spot.pitch, spot.yaw) * render::translate(-spot.at);
    eye = spot.at;
}

bool ProceduralCamera::roadside_on_path(const CameraCar& car, const GroundProbe& ground,
                                        float duration, RoadsideSpot& spot) {
    const Vec3 p = car.position;
    const Vec3 v = car.velocity;
    const float r2 = draw();
    fov = 55 + 30 * draw();
    focal = focal_of(fov);
    // The share of the shot after which the car reaches the spot. Early (0.05 to 0.2), the camera
    // looks onwards and sees the car drive away; late (0.5 to 0.85), it looks back at the car
    // coming.
    const float lead = r2 > 0.5f ? 0.05f + 0.15f * draw() : 0.5f + 0.35f * draw();
    const float jx = 2 * draw() - 1;
    const float jz = 2 * draw() - 1;
    if (!ground) {
        return false;
    }
    // Assumes a straight run at the present speed: at 30 m/s, a 6 s shot with a lead of 0.7 puts
    // the spot 126 m ahead.
    const float t = duration * lead;
    const float sx = p.x + v.x * t + jx;
    const float sz = p.z + v.z * t + jz;
    const std::optional<float> g = ground(sx, sz, p.y + v.y * t + 100);
    if (!g) {
        return false;
    }
    spot.at = {sx, *g + 0.1f + draw(), sz};
    spot.pitch = 20 * draw() - 15;
    const Vec3 ahead = {sx - p.x, 0, sz - p.z};
    spot.yaw = race::aim_yaw(r2 > 0.5f ? ahead : -ahead) + 20 * draw() - 10;
    spot.tilt = 30 * draw() - 15;
    return true;
}

bool ProceduralCamera::roadside_beside(const CameraCar& car, const GroundProbe& ground,
                                       RoadsideSpot& spot) {
    const Vec3 p = car.position;
    const Vec3 v = car.velocity;
    float side = car.half_width * (0.7f + 1.5f * draw());
    float along = (car.front + car.rear) * draw();
    if (draw() < 0.5f) {
        side = -side;
    }
    if (draw() < 0.5f) {
        along = -along;
    }
    // The offset is turned by the car's yaw and pitch, so on a slope the spot follows the road's
    // direction.
    const Vec3 o = (render::rotate_y(car.yaw) * render::rotate_x(car.pitch))
                       .transform_direction({side, 0, along});
    if (!ground) {
        return false;
    }
    const std::optional<float> g = ground(p.x + o.x, p.z + o.z, p.y + o.y + 100);
    if (!g) {
        return false;
    }
    const Vec3 at = {p.x + o.x, *g + 0.1f + 0.6f * draw(), p.z + o.z};
    spot.at = at;
    fov = 55 + 30 * draw();
    focal = focal_of(fov);
    // Aims at where the car will be in one to three seconds.
    const float k = 1 + 2 * draw();
    const Vec3 aim = p + v * k;
    // The sign tells on which side of that aim the car is now. Turning half a field of view
    // towards it sets the predicted point off centre, so the car travels across the picture.
    const float turn = (p.z - at.z) * (aim.x - at.x) - (aim.z - at.z) * (p.x - at.x);
    spot.yaw = race::aim_yaw(aim - at) + (turn >= 0 ? fov / 2 : -fov / 2);
    spot.pitch = 20 * draw() - 15;
    spot.tilt = 30 * draw() - 15;
    return true;
}

// Expects one call per tick, since the springs and dampers integrate with a fixed 1/60 s. Roadside
// and mounted shots have nothing to advance.
void ProceduralCamera::step(const CameraCar& car) {
    switch (kind) {
    case ProceduralShot::kOverhead:
        step_spring(aim_pitch, 18, 0.1f);
        step_spring(aim_yaw, 18, 0.1f);
        step_spring(drift_x, 5, 0.1f);
        step_spring(drift_z, 5, 0.1f);
        break;
    case ProceduralShot::kOrbit:
        remaining -= kTickSecondsF;
        break;
    case ProceduralShot::kTracking:
        step_tracking(car);
        break;
    default:
        break;
    }
}

void ProceduralCamera::step_tracking(const CameraCar& car) {
    const float s = dot(car.velocity, car.velocity) - kSlowSquared;
    // Shake is off below 5 km/h and grows with the square of the speed to full strength at about
    // 40: 20 km/h gives 30.9 - 1.9 = 29, or a factor of 0.23.
    speed_factor = s < 0 ? 0 : std::min(s, kShakeSquared) / kShakeSquared;
    step_spring(shake_a, 57.5f * speed_factor, 0.4f);
    step_spring(shake_b, 57.5f * speed_factor, 0.4f);
    float input_c = 0;
    float input_d = 0;
    // Half the ticks drop the input back to zero, and these jumps are what drive the dampers.
    if (draw() < 0.5f) {
        input_c = (draw() - 0.5f) * 750;
        input_d = (draw() - 0.5f) * 750;
    }
    step_damper(shake_c, input_c);
    step_damper(shake_d, input_d);
}

// Not a pure query: besides `eye` and `focus`, an orbit may change `depth_end` and a tracking shot
// `height`. Only the orbit uses `alpha`.
Mat4 ProceduralCamera::view(const CameraCar& car, const GroundProbe& ground, float alpha) {
    const Mat4 frame = car_frame(car);
    Mat4 v;
    switch (kind) {
    case ProceduralShot::kRoadside:
        v = fixed_view;
        break;
    case ProceduralShot::kOverhead:
        v = overhead_view(frame);
        break;
    case ProceduralShot::kOrbit:
        v = orbit_view(car, ground, alpha, frame);
        break;
    case ProceduralShot::kTracking:
        v = tracking_view(car, ground, frame);
        break;
    default:
        // The whole model matrix is undone, so a mounted camera pitches and rolls with the car.
        // The mount's position is added as it stands, which puts the eye at its negative in model
        // space.
        v = rotation(mount.roll, mount.pitch, mount.yaw) * render::translate(mount.position) *
            render::inverse(car.model);
        break;
    }
    eye = render::inverse(v).column(3);
    return v;
}

Mat4 ProceduralCamera::overhead_view(const Mat4& frame) {
    // A spring at rest shifts the eye by -1 m, and values of -128 and 128 shift it by -3 and +1.
    const Vec3 e = {offset.x + 2 * drift_x.value / 128 - 1, offset.y,
                    offset.z + 2 * drift_z.value / 128 - 1};
    const float jp = (fov / 7) * (aim_pitch.value / 128 - 0.5f);
    const float jy = (fov / 7) * (aim_yaw.value / 128 - 0.5f);
    focus = trov::length(e);
    // The aim comes from the undrifted offset, so drift moves the car about in the picture instead
    // of being corrected away.
    return rotate_y_degrees(jy) * rotate_x_degrees(jp) *
           rotation(roll, race::aim_pitch(-offset), race::aim_yaw(-offset)) *
           render::translate(-e) * frame;
}

Mat4 ProceduralCamera::orbit_view(const CameraCar& car, const GroundProbe& ground, float alpha,
                                  const Mat4& frame) {
    // Runs from 1 down to 0, so the `_start` values belong to u = 1 and the `_end` values to u =
    // 0. Subtracting the part of a tick smooths motion between steps, and the clamp holds the last
    // pose once time is up.
    const float u = std::clamp(remaining - clamp01(alpha) / 60, 0.0f, length) / length;
    const float size = std::max({car.front, car.rear, car.half_width});
    const float r = size + 0.2f + extra_radius;
    // Holds when `extra_radius` + `depth_end` is negative, as with 0.1 and -0.4: the orbit would
    // end too close to the car, so its centre is moved back to 1.
    if (r + depth_end - 0.2f < size) {
        depth_end = 1;
    }
    float angle = std::fmod(start_angle + u * sweep * direction, 360.0f);
    if (angle < 0) {
        angle += 360;
    }
    const float theta = orbit_ease(angle);
    const float h = height_end + height_rise * u;
    const float pitch0 = std::atan2(h, r) * kDegreesPerRadian;
    // Looks a little above the car's origin, which leaves the car below the middle: a 60-degree
    // lens and a slope of 30 degrees take off 4 degrees.
    const float pitch = pitch0 - 0.4f * (fov / 3) * std::sin(pitch0 * kDegree);
    const float lat = lateral_end + (lateral_start - lateral_end) * u;
    const float dep = depth_end + (depth_start - depth_end) * u;

    const float t = theta * kDegree;
    const Vec3 w = world_of(car, {lat - r * std::sin(t), h, dep + r * std::cos(t)});
    float lifted = h;
    if (ground) {
        if (const std::optional<float> g = ground(w.x, w.z, std::max(w.y, car.position.y) + 5);
            g && w.y < *g + kAboveGround) {
            // The lift lasts for this frame only, and the pitch keeps its value from before it.
            lifted = h + (*g + kAboveGround - w.y);
        }
    }
    focus = std::sqrt(lifted * lifted + r * r);
    // Read from the right: into the car's frame, to the orbit's centre, round by t, back and down
    // by radius and height, then pitch and roll.
    return render::rotate_z(roll * kDegree) * rotate_x_degrees(pitch) *
           render::translate({0, -lifted, -r}) * render::rotate_y(t) *
           render::translate({-lat, 0, -dep}) * frame;
}

Mat4 ProceduralCamera::tracking_view(const CameraCar& car, const GroundProbe& ground,
                                     const Mat4& frame) {
    // Reads `height` afresh on each call, which is why it is called again after the lift.
    const auto eye_in_frame = [&] { return Vec3{-lateral, height, behind ? distance : -distance}; };
    Vec3 e = eye_in_frame();
    if (ground) {
        const Vec3 w = world_of(car, e);
        if (const std::optional<float> g = ground(w.x, w.z, std::max(w.y, car.position.y) + 5);
            g && w.y < *g + kAboveGround) {
            // Stored in the member, so the camera keeps the raised height for the rest of the shot
            // and does not bob back over each bump.
            height += *g + kAboveGround - w.y;
            e = eye_in_frame();
        }
    }
    // From the eye to a point `aim_height` above the car's origin, taken after the lift so that a
    // raised camera still looks at the car.
    const Vec3 a = {lateral, aim_height - height, -e.z};
    // The springs give a slow sway of up to 1 degree in pitch and 0.8 in yaw; the dampers add a
    // quick rattle that fades out with speed.
    const float p1 = clamp1(shake_a.value / 128);
    const float p2 = clamp1(shake_d.value) * speed_factor;
    const float y1 = 0.8f * clamp1(shake_b.value / 128);
    const float y2 = 0.25f * clamp1(shake_c.value) * speed_factor;
    return rotate_x_degrees(p1) * rotate_x_degrees(p2) * rotate_y_degrees(y1) *
           rotate_y_degrees(y2) * rotation(roll, race::aim_pitch(a), race::aim_yaw(a)) *
           render::translate(-e) * frame;
}

}  // namespace trov::race
