#pragma once

#include <vector>

#include "core/maths/vec.h"
#include "model/scene/scene.h"

namespace trov::race {

/// Ray tests against the solid triangles of some meshes. Add them all, build once, then ask from
/// any thread; queries allocate nothing. Distances are in multiples of the ray's `dir`, and hits
/// within the first 0.05 do not count.
class Occluder {
public:
    struct Triangle {
        Vec3 corner;
        Vec3 edge1;
        Vec3 edge2;
    };

    /// A leaf covers `count` triangles from `first`. An inner node has a count of 0, and its
    /// children are the nodes `first` and `first + 1`.
    struct Node {
        Vec3 min;
        Vec3 max;
        std::uint32_t first = 0;
        std::uint32_t count = 0;
    };

    /// Takes the full level of detail, without what is additive or writes no depth.
    void add(const std::vector<scene::Mesh>& meshes);
    void build();

    bool blocked(Vec3 origin, Vec3 dir, float max_t) const;
    /// `max_t` when nothing is hit before it.
    float nearest(Vec3 origin, Vec3 dir, float max_t) const;

    std::vector<Triangle> triangles;
    std::vector<Node> nodes;

private:
    float trace(Vec3 origin, Vec3 dir, float max_t, bool stop_at_first) const;
};

}  // namespace trov::race
