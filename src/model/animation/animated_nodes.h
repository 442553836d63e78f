#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <vector>

#include "model/animation/moving_parts.h"
#include "model/animation/part.h"
#include "model/mesh/zvm1.h"
#include "model/scene/mesh_list.h"

namespace trov::zvm1 {

/// The nodes of a model whose programs are rewritten by animators, ready to be run again each
/// frame over geometry that is already decoded. `build_model` fills it, after which it needs
/// nothing of the model's file. Used by one thread at a time.
class AnimatedNodes {
public:
    using Part = zvm1::Part;
    /// All of a draw that decides how its packets convert; the first word is its chunk.
    using Key = std::array<std::uint32_t, 24>;

    /// A moment of the animation: a copy of `values` and `patches`.
    struct State {
        std::vector<float> values;
        Patches patches;
    };

    AnimatedNodes() = default;
    AnimatedNodes(AnimatedNodes&&) = default;
    AnimatedNodes& operator=(AnimatedNodes&&) = default;

    static Key key(const Draw& draw);

    void reset();
    void update(float dt);
    /// At most one per node. A node whose program fails is left out.
    std::vector<scene::Mesh> meshes() const;
    /// The same, appended to `out`, with the programs run in `room`.
    void add_meshes(scene::MeshList& out, RunRoom& room) const;
    void rebase_textures(int offset);
    /// Throws FormatError when a draw cannot be tied to a single animator.
    MovingParts moving_parts() const;

    /// Runs a node with other operand words than the current ones. Throws FormatError.
    std::vector<Draw> run(std::uint32_t node, const Patches& words) const;

    std::shared_ptr<const Bytes> bytes;  ///< The model, as far as the nodes' programs reach.
    Zvm1 model;                          ///< Views `bytes`.
    RunParams params;
    std::vector<std::uint32_t> nodes;
    std::vector<Zvm1::Animator> animators;
    std::vector<float> values;
    Patches patches;
    std::map<Key, Part> parts;
};

/// Sets every target of an animator to an operand word.
void patch_targets(Patches& patches, const Zvm1::Animator& animator, std::uint32_t word);

}  // namespace trov::zvm1
