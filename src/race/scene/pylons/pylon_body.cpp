/*
 * Moves one pylon as a rigid body and keeps the plane of the ground last found beneath it.
 * Position and velocity are in world space but spin is about the body's own axes, so orientation
 * carries vectors between the two. A placed body counts as resting; a moving one is advanced by
 * fly and then corrected through find_ground, depth_in_ground and impulse. Shadows are flattened
 * onto the same stored plane.
 */
#include "race/scene/pylons/pylon_body.h"

#include <algorithm>
#include <cmath>

namespace trov::race {
namespace {

using render::Mat4;

constexpr float kGravity = -9.81f;
constexpr float kProbeLift = 3;
constexpr float kSpinDamping = 0.999f;
constexpr float kFastestSpin = 20;
constexpr int kSpinSubsteps = 4;
/// Contacts slower than 0.9 m/s do not bounce.
constexpr float kSlowContactSquared = 0.81f;

// Each angle turns against the right-hand rule: y alone at 90 degrees takes the x axis to +z.
Mat4 rotation_from_angles(Vec3 angles) {
    const float ca = std::cos(angles.x), sa = std::sin(angles.x);
    const float cb = std::cos(angles.y), sb = std::sin(angles.y);
    const float cg = std::cos(angles.z), sg = std::sin(angles.z);
    return render::from_columns({cb * cg - sb * sa * sg, -ca * sg, sb * cg + cb * sa * sg},
                                {cb * sg + sb * sa * cg, ca * cg, sb * sg - cb * sa * cg},
                                {-ca * sb, sa, ca * cb});
}

/// About the vector, by its length.
Mat4 rotation_by(Vec3 turn) {
    const float angle = length(turn);
    return angle < 1e-9f ? Mat4{} : Mat4{scene::rotation(turn / angle, angle)};
}

/// Turns the vertical onto `normal`.
Mat4 tilt_onto(Vec3 normal) {
    // This is up cross normal, whose length is the sine of the tilt; rescaled to the angle, it is
    // the vector rotation_by expects.
    const Vec3 axis{normal.z, 0, -normal.x};
    const float sine = length(axis);
    return sine > 1e-6f ? rotation_by(axis * (std::atan2(sine, normal.y) / sine)) : Mat4{};
}

// Repeated products in fly would let the axes drift out of square, and impulse uses the transpose
// as the inverse, which holds only for an orthonormal matrix.
Mat4 orthonormal(const Mat4& m) {
    const Vec3 x = normalize(m.column(0));
    const Vec3 y = normalize(m.column(1) - x * dot(x, m.column(1)));
    return render::from_columns(x, y, cross(x, y));
}

/// Euler's equations for a body without torque.
Vec3 precessed(Vec3 w, Vec3 inertia, float dt) {
    const float h = dt / kSpinSubsteps;
    for (int i = 0; i < kSpinSubsteps; ++i) {
        w.x += h * (inertia.y - inertia.z) * w.y * w.z / inertia.x;
        w.y += h * (inertia.z - inertia.x) * w.z * w.x / inertia.y;
        w.z += h * (inertia.x - inertia.y) * w.x * w.y / inertia.z;
    }
    return w;
}

}  // namespace

void PylonBody::place(const PylonShape& shape, Vec3 at, Vec3 angles, const sim::TrackQuery& track) {
    position = at;
    orientation = rotation_from_angles(angles);
    // With the default upward normal this is a level plane at the placed height, which stays if
    // the probe finds nothing.
    ground_d = -at.y;
    // Three continuing contacts satisfy resting(), so the pylon stands still until a car contact
    // clears them.
    std::fill_n(contact.begin(), 3, Contact::continuing);
    if (!find_ground(track)) {
        return;
    }
    orientation = tilt_onto(ground_normal) * orientation;
    if (!shape.points.empty()) {
        position.y += depth_in_ground(position + arm_to(shape.points[0])).value_or(0);
    }
}

bool PylonBody::resting() const {
    return std::ranges::count(contact, Contact::continuing) > 2;
}

void PylonBody::fly(const PylonShape& shape, float dt) {
    spin = precessed(spin, shape.inertia, dt);
    // Spin is in body axes, so its turn multiplies on the right.
    orientation = orthonormal(orientation * rotation_by(spin * dt));
    for (int axis = 0; axis < 3; ++axis) {
        // The damping is per call, whatever dt is: after 60 calls about 94% of the spin is left.
        spin[axis] = std::clamp(spin[axis] * kSpinDamping, -kFastestSpin, kFastestSpin);
    }
    position += velocity * dt;
    velocity.y += kGravity * dt;
}

void PylonBody::impulse(const PylonShape& shape, Vec3 arm, Vec3 normal, Vec3 other_velocity,
                        const PylonBounce& bounce) {
    const Mat4 to_body = render::transpose(orientation);
    const auto spin_from = [&](Vec3 push) {
        const Vec3 torque = to_body.transform_direction(cross(arm, push));
        const Vec3 inertia = shape.inertia * bounce.inertia_factor;
        return Vec3{torque.x / inertia.x, torque.y / inertia.y, torque.z / inertia.z};
    };
    const auto contact_velocity = [&](Vec3 body_spin) {
        return cross(orientation.transform_direction(body_spin), arm);
    };

    const Vec3 relative = velocity + contact_velocity(spin) - other_velocity;
    const float closing = dot(relative, normal);
    const bool slow = dot(relative, relative) < kSlowContactSquared;
    const float give = 1 / shape.mass + dot(normal, contact_velocity(spin_from(normal)));
    // Closing is negative on approach. With mass 2, an arm along the normal, closing -2 and
    // restitution 0.25, give is 0.5 and strength 5, so the speed along the normal goes from -2 to
    // +0.5. A negative strength means the two already part.
    const float strength = -(1 + (slow ? 0 : bounce.restitution)) * closing / std::max(give, 1e-6f);
    if (strength < 0) {
        return;
    }
    Vec3 push = normal * strength;
    const Vec3 sliding = relative - normal * closing;
    if (bounce.friction > 0 && length(sliding) > 1e-6f) {
        // Friction can stop the sliding, but never reverse it.
        push -= sliding * std::min(bounce.friction * strength / length(sliding), shape.mass);
    }
    velocity += push / shape.mass;
    spin += spin_from(push);
}

bool PylonBody::find_ground(const sim::TrackQuery& track) {
    const sim::SurfaceHit ground = track.probe(position.x, position.z, position.y + kProbeLift);
    if (ground.hit) {
        ground_normal = length(ground.normal) < 1e-6f ? Vec3{0, 1, 0} : normalize(ground.normal);
        ground_d = -dot(ground_normal, {position.x, ground.height, position.z});
    }
    return ground.hit;
}

std::optional<float> PylonBody::depth_in_ground(Vec3 point) const {
    if (!(std::fabs(ground_normal.y) > 0.001f)) {
        return std::nullopt;
    }
    // Dividing by normal.y turns the distance to the plane into a vertical one. On level ground at
    // height 2, ground_d is -2 and a point at 1.5 is 0.5 deep.
    return -(dot(ground_normal, point) + ground_d) / ground_normal.y;
}

std::optional<Mat4> PylonBody::shadow_matrix(Vec3 light) const {
    const float steepness = dot(ground_normal, light);
    if (std::fabs(steepness) < 0.05f) {
        return std::nullopt;
    }
    // A thousandth of each point's height is kept, so that the shadow lies just above the ground.
    const Vec3 drop = light / steepness - ground_normal * 0.001f;
    // Maps p to p - drop * (dot(normal, p) + ground_d). The light's sign cancels out in drop.
    const Mat4 flatten = render::from_columns(
        Vec3{1, 0, 0} - drop * ground_normal.x, Vec3{0, 1, 0} - drop * ground_normal.y,
        Vec3{0, 0, 1} - drop * ground_normal.z, -drop * ground_d);
    return flatten * matrix();
}

}  // namespace trov::race
