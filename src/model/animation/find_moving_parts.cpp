// Learns which animator moves which draw by running the node programs with one animator changed.

#include <algorithm>
#include <bit>
#include <utility>

#include "model/animation/animated_nodes.h"
#include "model/mesh/ops.h"

namespace trov::zvm1 {
namespace {

using Animator = Zvm1::Animator;

// Values that no animator is likely to start at.
constexpr float kProbeWeight = 0.6180339f;
// Goes into the operand words as it is, without Motion::step. A draw counts as moved when it
// differs from the run at the start values, so a probe equal to an animator's start would find
// nothing.
constexpr float kProbeAngle = 137.5f;
constexpr const char* kDrawsChange = "ZVM1 moving node: an animator changes its draws";

// Runs a node once with the animators at their start, then again for each turning or waving
// animator with that one's words changed; the draws that differ belong to it. Flips are read from
// the program's words instead. The source is held by reference and must outlive the finder, and
// find moves the result out, so a finder serves for one call.
class MovingPartFinder {
public:
    explicit MovingPartFinder(const AnimatedNodes& source) : source_(source) {
        for (const Animator& animator : source.animators) {
            const Motion motion = Motion::of(animator);
            float value = motion.start;
            if (const auto word = motion.step(value, 0)) {
                patch_targets(at_start_, animator, *word);
            }
            for (const std::uint32_t target : animator.targets) {
                // The size before push_back is this animator's index, the same as in
                // source.animators, which with_value relies on. When animators share a target, the
                // last one is recorded.
                owner_of_operand_[target] = static_cast<int>(result_.animators.size());
            }
            result_.animators.push_back(motion);
        }
    }

    MovingParts find() {
        for (const std::uint32_t node : source_.nodes) {
            // A node that fails at the start values is left out of the result.
            if (const auto draws = try_run(node, at_start_)) {
                result_.nodes.push_back(describe_node(node, *draws));
            }
        }
        result_.reset();
        return std::move(result_);
    }

private:
    std::optional<std::vector<Draw>> try_run(std::uint32_t node, const Patches& words) const {
        try {
            return source_.run(node, words);
        } catch (const FormatError&) {
            return std::nullopt;
        }
    }

    Patches with_value(int animator, float value) const {
        Patches words = at_start_;
        // Writes float bits, which suits angles and weights; a flip's word is a chunk number, so
        // flips do not come through here.
        patch_targets(words, source_.animators[animator], std::bit_cast<std::uint32_t>(value));
        return words;
    }

    /// The flip that rewrites a draw's chunk, or -1.
    int flip_of(const Draw& draw) const {
        // The operand follows the opcode word: for a draw at position 40, the owner of word 41 is
        // looked up.
        const auto owner = owner_of_operand_.find(draw.position + 1);
        const bool flipped = source_.model.data[draw.position] == op::kDraw16 &&
                             owner != owner_of_operand_.end() &&
                             result_.animators[owner->second].type == Animator::kFlip;
        return flipped ? owner->second : -1;
    }

    /// Gives the animator the draws that change with it.
    void probe(int animator, std::uint32_t node, const std::vector<Draw>& draws,
               std::vector<int>& owners) const {
        const Motion& motion = result_.animators[animator];
        if (!motion.turns() && motion.type != Animator::kWave) {
            return;
        }
        const auto probed =
            try_run(node, with_value(animator, motion.turns() ? kProbeAngle : kProbeWeight));
        // A program that fails at the probe value tells nothing, so the owners stay as they are.
        if (!probed) {
            return;
        }
        if (probed->size() != draws.size()) {
            throw FormatError(kDrawsChange);
        }
        for (std::size_t j = 0; j < draws.size(); ++j) {
            // exchange hands back the previous owner: if animator 3 changes a draw that flip_of or
            // an earlier probe gave to animator 1, the result is 1 and the draw is refused, since
            // MovingParts::Draw holds a single animator.
            if ((*probed)[j] != draws[j] && std::exchange(owners[j], animator) >= 0) {
                throw FormatError("ZVM1 moving node: a draw two animators move");
            }
        }
    }

    MovingParts::Node describe_node(std::uint32_t node, const std::vector<Draw>& draws) const {
        std::vector<int> owners;
        for (const Draw& draw : draws) {
            // Flips are entered first, so that the probes below run into them when a draw also
            // turns or waves.
            owners.push_back(flip_of(draw));
        }
        for (int animator = 0; animator < std::ssize(result_.animators); ++animator) {
            probe(animator, node, draws, owners);
        }
        MovingParts::Node out{static_cast<std::int32_t>(node), source_.params.lod, {}};
        for (std::size_t j = 0; j < draws.size(); ++j) {
            out.draws.push_back(describe_draw(draws[j], owners[j]));
            if (owners[j] >= 0 && result_.animators[owners[j]].turns()) {
                take_rest_pose(out.draws.back(), node, j);
            }
        }
        return out;
    }

    MovingParts::Draw describe_draw(const Draw& draw, int owner) const {
        MovingParts::Draw out{owner, draw.matrix, draw.placed, draw.morph_weight, 0, {}};
        const std::uint16_t type = owner < 0 ? 0 : result_.animators[owner].type;
        if (type == Animator::kWave) {
            if (draw.morph_count == 0) {
                throw FormatError("ZVM1 moving node: a wave without a chunk range");
            }
            out.morph = 0;
            out.pieces = pieces(draw, draw.morph_first, draw.morph_count);
        } else if (type == Animator::kFlip) {
            out.morph = 0;
            if (const std::vector<std::uint32_t> chunks = chunks_drawn_like(draw);
                !chunks.empty()) {
                // Chunks 4, 5 and 7 give base 4 and four pieces, the one for 6 empty, so that a
                // chunk number minus base is the index of its piece.
                out.base = static_cast<std::int32_t>(chunks.front());
                out.pieces = pieces(draw, chunks.front(), chunks.back() - chunks.front() + 1);
            }
        } else {
            out.pieces = pieces(draw, draw.chunk, 1);
        }
        return out;
    }

    void take_rest_pose(MovingParts::Draw& out, std::uint32_t node, std::size_t index) const {
        // Angle 0 for this animator, with the others at their start, gives the matrix that
        // MovingParts::append multiplies by the turn; the matrix of the first run already contains
        // the start angle. A FormatError is passed on here, unlike in try_run.
        const std::vector<Draw> rest = source_.run(node, with_value(out.animator, 0));
        if (index >= rest.size()) {
            throw FormatError(kDrawsChange);
        }
        out.transform = rest[index].matrix;
        out.placed = rest[index].placed;
    }

    /// The chunks that have a part in the draw's state, ascending.
    std::vector<std::uint32_t> chunks_drawn_like(const Draw& draw) const {
        const AnimatedNodes::Key own = AnimatedNodes::key(draw);
        std::vector<std::uint32_t> chunks;
        for (const auto& [key, part] : source_.parts) {
            // The first word is the chunk and is left out. The map sorts by that word first, so
            // the chunks come out ascending and, with the other words fixed, without duplicates.
            if (std::equal(key.begin() + 1, key.end(), own.begin() + 1)) {
                chunks.push_back(key[0]);
            }
        }
        return chunks;
    }

    /// The draw's parts for a run of chunks; a missing one is empty.
    std::vector<Part> pieces(Draw draw, std::uint32_t first, std::uint32_t count) const {
        std::vector<Part> result;
        for (draw.chunk = first; draw.chunk < first + count; ++draw.chunk) {
            const auto part = source_.parts.find(AnimatedNodes::key(draw));
            result.push_back(part == source_.parts.end() ? Part{} : part->second);
        }
        return result;
    }

    const AnimatedNodes& source_;
    Patches at_start_;
    std::map<std::uint32_t, int> owner_of_operand_;
    MovingParts result_;
};

}  // namespace

MovingParts AnimatedNodes::moving_parts() const {
    return MovingPartFinder(*this).find();
}

}  // namespace trov::zvm1
