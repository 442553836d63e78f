/*
 * Runs node programs again with animated operand words and looks the resulting draws up among
 * parts decoded beforehand. update advances the values and writes their words into patches, which
 * add_meshes hands to the model for its next run. key ties the two sides together, since a part is
 * found only when its key matches a draw's in all 24 words. reset has to come before the first
 * update, because update indexes values by animator.
 */
#include "model/animation/animated_nodes.h"

#include <bit>

namespace trov::zvm1 {

// Floats are stored by bit pattern, so 0.0 and -0.0 give different keys. Matrix, placement and
// morph weight stay out, because append_part applies them later.
AnimatedNodes::Key AnimatedNodes::key(const Draw& draw) {
    Key words = {draw.chunk,      static_cast<std::uint32_t>(draw.texture_set),
                 draw.alpha,      draw.fb_mask,
                 draw.alpha_test, draw.alpha_method,
                 draw.alpha_ref,  draw.dest_alpha_test,
                 draw.alpha_fail, draw.depth_write,
                 draw.depth_test, draw.cull};
    std::size_t next = 12;
    for (std::size_t c = 0; c < 4; ++c) {
        words[next++] = std::bit_cast<std::uint32_t>(draw.env_c0[c]);
        words[next++] = std::bit_cast<std::uint32_t>(draw.env_c1[c]);
    }
    words[next++] = draw.env_point_set;
    for (const float coordinate : draw.env_point) {
        words[next++] = std::bit_cast<std::uint32_t>(coordinate);
    }
    return words;
}

void AnimatedNodes::reset() {
    values.clear();
    for (const Zvm1::Animator& animator : animators) {
        values.push_back(Motion::of(animator).start);
    }
    // A step of zero time puts the start words into patches.
    update(0);
}

void AnimatedNodes::update(float dt) {
    for (std::size_t i = 0; i < animators.size(); ++i) {
        if (const auto word = Motion::of(animators[i]).step(values[i], dt)) {
            patch_targets(patches, animators[i], *word);
        }
    }
}

std::vector<Draw> AnimatedNodes::run(std::uint32_t node, const Patches& words) const {
    RunParams patched = params;
    patched.patches = &words;
    return model.run(node, patched);
}

std::vector<scene::Mesh> AnimatedNodes::meshes() const {
    scene::MeshList list;
    RunRoom room;
    add_meshes(list, room);
    return {list.meshes().begin(), list.meshes().end()};
}

void AnimatedNodes::add_meshes(scene::MeshList& out, RunRoom& room) const {
    RunParams patched = params;
    patched.patches = &patches;
    for (const std::uint32_t node : nodes) {
        try {
            // The run comes before out.add, so a node that throws leaves no empty mesh behind.
            model.run_in(node, patched, room);
        } catch (const FormatError&) {
            continue;
        }
        scene::Mesh& mesh = out.add();
        name_after_node(mesh, node, params.lod);
        for (const Draw& draw : room.draws) {
            if (const auto part = parts.find(key(draw)); part != parts.end()) {
                append_part(mesh, part->second, draw.morph_weight, draw.matrix, draw.placed);
            }
        }
        // Looks at the last mesh alone, so it has to run before the next node adds its own.
        keep_last_if_drawn(out);
    }
}

void AnimatedNodes::rebase_textures(int offset) {
    for (auto& entry : parts) {
        entry.second.rebase_textures(offset);
    }
}

void patch_targets(Patches& patches, const Zvm1::Animator& animator, std::uint32_t word) {
    for (const std::uint32_t target : animator.targets) {
        patches[target] = word;
    }
}

}  // namespace trov::zvm1
