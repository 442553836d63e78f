/*
 * Converts a draw once for each chunk that it may show later, since that choice is made after the
 * build. `unplaced_copies` spreads a draw over its chunk range without its transform, and
 * `DrawConverter::parts_of` converts the copies together and returns one part per copy in the same
 * order. The parts are then filed by entry for morph draws, where the entry keeps the transform,
 * or by key for animated nodes.
 */
#include "model/builder/changing_draws.h"

#include <algorithm>
#include <set>

#include "model/builder/draw_converter.h"

namespace trov::zvm1 {
namespace {

/// From `first` up to, but not including, `end`.
struct ChunkRange {
    std::uint32_t first;
    std::uint32_t end;
};

ChunkRange own_chunk(const Draw& draw) {
    return {draw.chunk, draw.chunk + 1};
}

ChunkRange morph_chunks(const Draw& draw) {
    return {draw.morph_first, draw.morph_first + draw.morph_count};
}

// A range that runs past the model's chunks does not count: first 10 and count 4 need at least 14
// chunks. The draw is then treated as showing its own chunk.
bool follows_channel(const Draw& draw, const Zvm1& model) {
    return draw.morph != 0 && draw.morph_count != 0 &&
           morph_chunks(draw).end <= model.chunks.size();
}

/// The draw, unplaced, once for each chunk of a range that the model has.
std::vector<Draw> unplaced_copies(Draw draw, ChunkRange range, BuildContext& context) {
    draw.matrix = scene::kIdentity;
    draw.placed = 0;
    // A range may reach past the chunks, so there can be fewer copies than it names, or none.
    const auto end = std::min<std::size_t>(range.end, context.model.chunks.size());
    std::vector<Draw> copies;
    for (draw.chunk = range.first; draw.chunk < end; ++draw.chunk) {
        context.budget.spend(sizeof draw + sizeof(Part));
        copies.push_back(draw);
    }
    return copies;
}

/// The model up to the end of the last of these nodes' programs.
Bytes program_bytes(const Zvm1& model, const std::vector<std::uint32_t>& nodes) {
    // `max` below needs at least one node.
    if (nodes.empty()) {
        return {};
    }
    const auto start = [&](std::uint32_t node) { return model.nodes[node]; };
    const std::uint32_t last = start(std::ranges::max(nodes, {}, start));
    std::size_t end = model.data.size();
    for (const std::uint32_t offset : model.nodes) {
        // Ends at the nearest program start above `last`. With nodes at 100, 300 and 200 and the
        // first and third wanted, `last` is 200 and 300 bytes are kept. Just the tail goes, so the
        // kept offsets stay valid.
        end = offset > last ? std::min<std::size_t>(end, offset) : end;
    }
    return to_bytes(model.data.first(end));
}

/// The chunks that a flip puts into each operand.
using Flips = std::map<std::uint32_t, ChunkRange>;

Flips flips_of(const Zvm1& model) {
    Flips flips;
    for (const Zvm1::Animator& animator : model.animators) {
        if (animator.type == Zvm1::Animator::kFlip) {
            for (const std::uint32_t target : animator.targets) {
                // When two flips name one operand, the later animator wins.
                flips[target] = {animator.first, animator.end};
            }
        }
    }
    return flips;
}

ChunkRange animated_chunks(const Draw& draw, const Flips& flips) {
    if (draw.morph_count != 0) {
        return morph_chunks(draw);
    }
    // Flips are keyed by the operand, which lies one past the draw's own position: a draw at 40
    // looks for 41.
    const auto flip = flips.find(draw.position + 1);
    return flip == flips.end() ? own_chunk(draw) : flip->second;
}

void add_parts_of_node(AnimatedNodes& animated, std::uint32_t node, const Flips& flips,
                       BuildContext& context, ModelTextures& textures) {
    std::vector<Draw> fresh;
    for (const Draw& draw : context.model.run(node, animated.params)) {
        for (const Draw& copy : unplaced_copies(draw, animated_chunks(draw, flips), context)) {
            // Claims the key with an empty part, so that copies with the same key are converted
            // once, also across nodes.
            if (animated.parts.try_emplace(AnimatedNodes::key(copy)).second) {
                fresh.push_back(copy);
                fresh.back().morph_weight = 0;
            }
        }
    }
    std::vector<Part> parts = DrawConverter::parts_of(context, textures, fresh);
    for (std::size_t i = 0; i < fresh.size(); ++i) {
        // The key is formed again after the weight was cleared, so it must not depend on the
        // weight.
        animated.parts[AnimatedNodes::key(fresh[i])] = std::move(parts[i]);
    }
}

}  // namespace

bool is_switchable(const Draw& draw, const Zvm1& model) {
    return follows_channel(draw, model) || std::ranges::max(draw.branches) >= 0;
}

MorphDraws build_morph_draws(const std::vector<Draw>& switchable, BuildContext& context,
                             ModelTextures& textures) {
    MorphDraws morphs;
    morphs.lod = static_cast<std::uint32_t>(context.options.params.lod);
    std::vector<Draw> all_copies;
    for (const Draw& draw : switchable) {
        const bool follows = follows_channel(draw, context.model);
        const std::vector<Draw> copies =
            unplaced_copies(draw, follows ? morph_chunks(draw) : own_chunk(draw), context);
        all_copies.insert(all_copies.end(), copies.begin(), copies.end());
        morphs.entries.push_back({.morph = follows ? draw.morph : std::uint8_t{0},
                                  .branches = draw.branches,
                                  .weight = follows ? 0 : draw.morph_weight,
                                  .transform = draw.matrix,
                                  .placed = draw.placed,
                                  .parts = std::vector<Part>(copies.size())});
    }
    std::vector<Part> parts = DrawConverter::parts_of(context, textures, all_copies);
    auto next = parts.begin();
    for (MorphDraws::Entry& entry : morphs.entries) {
        for (Part& part : entry.parts) {
            // Parts come in the order of the copies: entries with 3 and 1 copies take parts 0 to 2
            // and part 3.
            part = std::move(*next++);
        }
    }
    return morphs;
}

AnimatedNodes build_animated_nodes(const std::vector<std::uint32_t>& nodes, BuildContext& context,
                                   ModelTextures& textures) {
    AnimatedNodes animated;
    animated.bytes = std::make_shared<const Bytes>(program_bytes(context.model, nodes));
    animated.model = context.model;
    // The copied model would still view the caller's bytes; this points it at the bytes that
    // `animated` owns.
    animated.model.data = *animated.bytes;
    animated.params = context.options.params;
    // Leaves the result without a pointer taken from the caller's options.
    animated.params.patches = nullptr;
    animated.nodes = nodes;
    animated.animators = context.model.animators;
    animated.reset();
    const Flips flips = flips_of(context.model);
    for (const std::uint32_t node : nodes) {
        add_parts_of_node(animated, node, flips, context, textures);
    }
    return animated;
}

}  // namespace trov::zvm1
