#pragma once

#include <cstdint>
#include <vector>

#include "model/animation/motion.h"
#include "model/animation/part.h"

namespace trov::zvm1 {

/// Animated nodes without their programs, as they are exported: each draw is tied to at most one
/// animator and carries its own geometry and placement. A plain value.
struct MovingParts {
    using Animator = Motion;
    using Piece = Part;

    struct Draw {
        std::int32_t animator = -1;                  ///< -1 for a fixed draw.
        scene::Matrix transform = scene::kIdentity;  ///< A turning draw's is its rest pose.
        std::uint8_t placed = 0;
        float morph = 0;
        std::int32_t base = 0;      ///< For a flip, the chunk of the first piece.
        std::vector<Piece> pieces;  ///< One, or the run of a wave or a flip.
    };

    struct Node {
        std::int32_t node = 0;
        std::int32_t lod = 0;
        std::vector<Draw> draws;
    };

    std::vector<Animator> animators;
    std::vector<Node> nodes;
    std::vector<float> values;
    std::vector<std::uint32_t> outputs;  ///< Each animator's current operand word.

    void reset();
    void update(float dt);
    /// One mesh per node that draws something.
    std::vector<scene::Mesh> meshes() const;
    void rebase_textures(int offset);

private:
    void append(scene::Mesh& mesh, const Draw& draw) const;
};

}  // namespace trov::zvm1
