/*
 * Merges neighbouring primitives when one goes on where the other ends and both draw the same way.
 * Each primitive is compared with the last one kept, which may already be a run grown by earlier
 * joins, so a chain of any length collapses in one pass. The comparison blanks the values that
 * differ between packets, and the join then combines them so that they hold for the whole run.
 * Each list is handled by itself, so a run does not cross meshes or pieces.
 */
#include "model/course/packet_runs.h"

#include <algorithm>

namespace trov::course {
namespace {

/// Set by the model build where a primitive's texture coordinates stay inside the picture.
constexpr std::uint32_t kMeasuredClamps = scene::kClampU | scene::kClampV;

// Null for an index that is negative or past the end; joins() then refuses, so a primitive without
// a record stays separate.
const std::string* record_of(const scene::Primitive& primitive, const NativeJson& native) {
    const std::int32_t index = primitive.native_index;
    return index >= 0 && static_cast<std::size_t>(index) < native.packets.size()
               ? &native.packets[static_cast<std::size_t>(index)]
               : nullptr;
}

/// The primitive without what joining changes or measures again.
scene::Primitive drawn_alike(scene::Primitive primitive) {
    primitive.first = 0;
    primitive.count = 0;
    primitive.native_index = -1;
    primitive.flags &= ~kMeasuredClamps;
    primitive.uv_region = {};
    return primitive;
}

bool joins(const scene::Primitive& run, const scene::Primitive& next, const NativeJson& native) {
    const std::string* run_record = record_of(run, native);
    const std::string* next_record = record_of(next, native);
    // A run with first 30 and count 12 accepts only a next first of 42. Records are compared by
    // their text, so two indices with equal records still match.
    return run.first + run.count == next.first && run_record && next_record &&
           *run_record == *next_record && drawn_alike(run) == drawn_alike(next);
}

bool whole_picture(const scene::Float4& region) {
    return std::ranges::all_of(region, [](float v) { return v == 0.0f; });
}

/// A region of the picture covers both; none when either draws from the whole picture.
scene::Float4 joined_region(const scene::Float4& a, const scene::Float4& b) {
    // All zeros stands for the whole picture, so it cannot go through the minimum and maximum
    // below: with {0.2, 0.2, 0.5, 0.5} that would give {0, 0, 0.5, 0.5}, a mere part.
    if (whole_picture(a) || whole_picture(b)) {
        return {};
    }
    return {std::min(a[0], b[0]), std::min(a[1], b[1]), std::max(a[2], b[2]), std::max(a[3], b[3])};
}

void join(scene::Primitive& run, const scene::Primitive& next) {
    run.count += next.count;
    // A clamp bit survives only if both primitives have it; the complement keeps the other bits of
    // the run as they are.
    run.flags &= next.flags | ~kMeasuredClamps;
    run.uv_region = joined_region(run.uv_region, next.uv_region);
}

}  // namespace

void join_packet_runs(std::vector<scene::Primitive>& primitives, const NativeJson& native) {
    std::vector<scene::Primitive> joined;
    for (const scene::Primitive& primitive : primitives) {
        if (!joined.empty() && joins(joined.back(), primitive, native)) {
            join(joined.back(), primitive);
        } else {
            joined.push_back(primitive);
        }
    }
    primitives = std::move(joined);
}

void join_packet_runs(scene::Model& model, zvm1::MovingParts& parts, const NativeJson& native) {
    for (scene::Mesh& mesh : model.meshes) {
        join_packet_runs(mesh.primitives, native);
    }
    for (zvm1::MovingParts::Node& node : parts.nodes) {
        for (zvm1::MovingParts::Draw& draw : node.draws) {
            for (zvm1::MovingParts::Piece& piece : draw.pieces) {
                join_packet_runs(piece.primitives, native);
            }
        }
    }
}

}  // namespace trov::course
