/*
 * Plays draws whose geometry is stored with them, without running programs. update steps the
 * animators and keeps their words in outputs, and meshes reads those words to turn, morph or pick
 * the pieces of each draw. reset comes first, as it sets the start values and steps by zero time
 * to fill outputs.
 */
#include "model/animation/moving_parts.h"

#include <bit>

#include "model/scene/transform.h"

namespace trov::zvm1 {

void MovingParts::reset() {
    values.clear();
    for (const Animator& animator : animators) {
        values.push_back(animator.start);
    }
    outputs.assign(animators.size(), 0);
    update(0);
}

void MovingParts::update(float dt) {
    values.resize(animators.size());
    outputs.resize(animators.size());
    for (std::size_t i = 0; i < animators.size(); ++i) {
        // A type that never moves returns no word and keeps its old output, 0 after a reset.
        outputs[i] = animators[i].step(values[i], dt).value_or(outputs[i]);
    }
}

std::vector<scene::Mesh> MovingParts::meshes() const {
    std::vector<scene::Mesh> result;
    for (const Node& node : nodes) {
        scene::Mesh mesh = node_mesh(node.node, node.lod);
        for (const Draw& draw : node.draws) {
            // append reads pieces[0] for fixed and turning draws, so an empty run must not reach
            // it.
            if (!draw.pieces.empty()) {
                append(mesh, draw);
            }
        }
        keep_if_drawn(result, std::move(mesh));
    }
    return result;
}

void MovingParts::append(scene::Mesh& mesh, const Draw& draw) const {
    // An animator of -1 becomes a huge index, fails the bounds check and leaves the draw with a
    // default Motion.
    const auto index = static_cast<std::size_t>(draw.animator);
    const bool moved = index < animators.size() && index < outputs.size();
    const Animator animator = moved ? animators[index] : Animator{};
    const std::uint32_t output = moved ? outputs[index] : 0;
    if (animator.turns()) {
        const scene::Matrix turn =
            scene::turn_about(animator.type - Zvm1::Animator::kTurnX, std::bit_cast<float>(output));
        // Passes true whatever draw.placed says, or the turn would not be applied to an unplaced
        // draw.
        append_part(mesh, draw.pieces[0], draw.morph, scene::multiply(draw.transform, turn), true);
    } else if (animator.type == Zvm1::Animator::kWave) {
        append_morph(mesh, draw.pieces, std::bit_cast<float>(output), draw.transform, draw.placed);
    } else if (animator.type == Zvm1::Animator::kFlip) {
        // Base 4 and word 6 pick pieces[2]; a word outside the run draws nothing.
        const std::int64_t piece = std::int64_t{output & 0xFFFF} - draw.base;
        if (piece >= 0 && piece < std::ssize(draw.pieces)) {
            append_part(mesh, draw.pieces[piece], 0, draw.transform, draw.placed);
        }
    } else {
        append_part(mesh, draw.pieces[0], draw.morph, draw.transform, draw.placed);
    }
}

void MovingParts::rebase_textures(int offset) {
    for (Node& node : nodes) {
        for (Draw& draw : node.draws) {
            for (Piece& piece : draw.pieces) {
                piece.rebase_textures(offset);
            }
        }
    }
}

}  // namespace trov::zvm1
