#pragma once

#include <array>
#include <optional>
#include <vector>

#include "course/track/track_query.h"
#include "render/math/matrix.h"

namespace trov::race {

/// What the physics knows of a kind of pylon, in the pylon's own frame.
struct PylonShape {
    static constexpr std::size_t kMostPoints = 8;

    std::vector<Vec3> points;  ///< Where it touches things. It stands on the first three.
    Vec3 inertia;
    float radius = 0;
    float mass = 0;
};

/// How a contact answers.
struct PylonBounce {
    float restitution = 0;
    float inertia_factor = 1;  ///< Above 1 the pylon takes less spin.
    float friction = 0;
};

/// One pylon as a rigid body, in host floats. It never pushes back on anything.
struct PylonBody {
    enum class Contact : std::uint8_t { none, fresh, continuing };

    /// Stands it on the ground, turned by the three angles of its placement.
    void place(const PylonShape& shape, Vec3 at, Vec3 angles, const sim::TrackQuery& track);

    bool resting() const;
    /// Free flight for `dt` seconds.
    void fly(const PylonShape& shape, float dt);
    /// `arm` leads from the centre to the contact, and `normal` points into the pylon.
    void impulse(const PylonShape& shape, Vec3 arm, Vec3 normal, Vec3 other_velocity,
                 const PylonBounce& bounce);

    /// Looks for the ground under the pylon; false, with the plane unchanged, when there is none.
    bool find_ground(const sim::TrackQuery& track);
    /// How far a point of the world lies below that ground, straight up; nothing on a cliff.
    std::optional<float> depth_in_ground(Vec3 point) const;

    Vec3 arm_to(Vec3 point) const { return orientation.transform_direction(point); }
    render::Mat4 matrix() const { return render::translate(position) * orientation; }
    /// Flattens the pylon onto its ground; nothing when the light only grazes that.
    std::optional<render::Mat4> shadow_matrix(Vec3 light) const;

    std::int32_t type = 0;
    Vec3 position;
    Vec3 velocity;
    Vec3 spin;  ///< About its own axes.
    render::Mat4 orientation;
    std::array<Contact, PylonShape::kMostPoints> contact{};
    bool active = true;  ///< Until it leaves the course.
    Vec3 ground_normal{0, 1, 0};
    float ground_d = 0;  ///< dot(ground_normal, x) + ground_d is 0 on the ground.
};

}  // namespace trov::race
