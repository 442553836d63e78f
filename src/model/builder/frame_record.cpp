/*
 * Keeps a software picture of the frame's alpha, keyed by exact vertex positions and by
 * position-sorted triangles, so that later passes can look up what earlier ones left. Both
 * recording calls file a surface's vertices first, then its triangles through `sorted` and
 * `store`; `record_pass` also settles what shows through holes. `cover` reads those records and
 * then marks the triangle as an environment pass. Where the records of the triangle itself are not
 * enough, `probe` casts lines at the triangles of other draws. `begin_draw` must run between
 * draws, as its counter tells a draw's own triangles from those behind it.
 */
#include "model/builder/frame_record.h"

#include <algorithm>
#include <cmath>

#include "core/color/rgba.h"
#include "model/scene/transform.h"

namespace trov::zvm1 {
namespace {

using scene::to_vec;

/// How far along its inward normal a triangle looks for what lies behind it.
struct Window {
    // Negative distances lie on the outer side of the triangle.
    float near;
    float far;
};

constexpr Window kSamePlane{-0.01f, 0.01f};
// Starts slightly in front, so that a surface lying in the triangle's own plane still counts as
// behind it.
constexpr Window kInterior{-0.002f, 0.6f};

bool is_finite(const scene::Float3& position) {
    return trov::is_finite(to_vec(position));
}

/// Few distinct values keep the triangles in few primitives.
std::uint32_t quantised(std::uint32_t alpha) {
    // Rounds to the nearest of 0, 64, 128, 192 and 255: 31 gives 0, 100 gives 128, and 224 gives
    // 256, which is capped at 255.
    return std::min((alpha + 32) / 64 * 64, 255u);
}

struct Hit {
    // Signed, in lengths of the direction vector; `probe` passes a unit vector, so it compares
    // directly with a window.
    float distance;
    Vec3 weights;  ///< Of the triangle's corners.
};

/// Where a line, in either direction, meets a triangle.
std::optional<Hit> intersect(Vec3 origin, Vec3 direction,
                             const std::array<scene::Float3, 3>& corners) {
    const Vec3 edge1 = to_vec(corners[1]) - to_vec(corners[0]);
    const Vec3 edge2 = to_vec(corners[2]) - to_vec(corners[0]);
    const Vec3 across = cross(direction, edge2);
    const float determinant = dot(edge1, across);
    // The line runs parallel to the triangle, or the triangle has no area; dividing would blow up.
    if (std::abs(determinant) < 1e-12f) {
        return std::nullopt;
    }
    const Vec3 offset = origin - to_vec(corners[0]);
    const Vec3 lifted = cross(offset, edge1);
    const float b1 = dot(offset, across) / determinant;
    const float b2 = dot(direction, lifted) / determinant;
    // The weights of the second and third corner; the point is inside when neither is negative and
    // their sum leaves a non-negative share for the first.
    if (b1 >= 0 && b2 >= 0 && b1 + b2 <= 1) {
        return Hit{dot(edge2, lifted) / determinant, {1 - b1 - b2, b1, b2}};
    }
    return std::nullopt;
}

}  // namespace

// A fresh box has its low corner above its high one, so the first point sets both.
void FrameRecord::Box::add(Vec3 point) {
    low = min_each(low, point);
    high = max_each(high, point);
}

bool FrameRecord::Box::overlaps(const Box& other) const {
    return low.x <= other.high.x && high.x >= other.low.x && low.y <= other.high.y &&
           high.y >= other.low.y && low.z <= other.high.z && high.z >= other.low.z;
}

// Leaves `behind_` empty on purpose: its entries point into the other record's map, so the copy
// has to list its own triangles again.
FrameRecord::FrameRecord(const FrameRecord& other, ModelTextures& textures)
    : textures_(&textures), drawn_(other.drawn_), draw_(other.draw_) {}

void FrameRecord::record_alpha_pass(const Surface& surface) {
    const std::vector<Written> written = record_vertices(surface, false);
    for (const Triangle& triangle : surface.triangles) {
        if (const auto recorded = sorted(surface, triangle, written)) {
            store(recorded->first, recorded->second);
        }
    }
}

// `decide_cut` has to come before `store`, because it looks up the earlier record of the same
// triangle, which `store` may replace.
void FrameRecord::record_pass(const Surface& surface, bool masked, std::optional<BakedTest> test) {
    const std::vector<Written> written = record_vertices(surface, masked);
    for (const Triangle& triangle : surface.triangles) {
        if (auto recorded = sorted(surface, triangle, written)) {
            decide_cut(recorded->first, recorded->second, test);
            store(recorded->first, recorded->second);
        }
    }
}

std::vector<Written> FrameRecord::record_vertices(const Surface& surface, bool masked) {
    std::vector<Written> written;
    for (const scene::Vertex& vertex : surface.vertices) {
        // Texture and vertex alpha multiply: a texel of 128 under a vertex alpha of 128 leaves 64.
        // Without a texture the texel counts as 255, so the vertex alpha stands.
        const std::uint32_t own = rgba_alpha(vertex.colour);
        const Written now{.alpha = textures_->alpha_at(surface.texture, vertex.uv) * own / 255,
                          .texture = surface.texture,
                          .uv = vertex.uv,
                          .vertex_alpha = own,
                          .draw = draw_,
                          .masked = masked};
        // Added before the check for finite positions, so that the list keeps the same indices as
        // the surface's vertices.
        written.push_back(now);
        if (!is_finite(vertex.position)) {
            continue;
        }
        // A draw that does not write alpha only stands in until one does.
        Written& last = drawn_.vertices.try_emplace(vertex.position, now).first->second;
        // A draw that writes alpha replaces whatever is there. A masked one replaces only another
        // masked one with less alpha, so it cannot hide a real write.
        if (!masked || (last.masked && last.alpha < now.alpha)) {
            last = now;
        }
    }
    return written;
}

std::optional<FrameRecord::Recorded> FrameRecord::sorted(const Surface& surface,
                                                         const Triangle& triangle,
                                                         const std::vector<Written>& written) {
    const auto position = [&](std::uint32_t index) { return surface.vertices[index].position; };
    if (!std::ranges::all_of(triangle, is_finite, position)) {
        return std::nullopt;
    }
    // Sorting by position gives the same key to a triangle drawn again with other indices or
    // another winding. The writes are put in the same order, so that corner and write stay paired.
    Triangle order = triangle;
    std::ranges::sort(order, {}, position);
    const auto [a, b, c] = order;
    return Recorded{{position(a), position(b), position(c)}, {written[a], written[b], written[c]}};
}

/// Finds what shows through the holes of a cut-out, or of a decal that leaves the alpha alone.
void FrameRecord::decide_cut(const Corners& corners, Writes& writes,
                             std::optional<BakedTest> test) {
    const auto behind_holes = [&](std::int32_t texture) {
        const bool has_holes =
            textures_->transparent_in(texture, {writes[0].uv, writes[1].uv, writes[2].uv});
        // -1 means that there is nothing to show: either the texture has no holes here, or the
        // probe met no surface.
        return has_holes ? probe(corners, false) : -1.0f;
    };
    float shown = -1;
    if (test) {
        const auto earlier = drawn_.triangles.find(corners);
        // The same triangle was drawn before with alpha written, so its own alpha shows through
        // the holes. The three corners are averaged: 90, 120 and 150 give 120.
        if (earlier != drawn_.triangles.end() && !earlier->second[0].masked) {
            const auto& [a, b, c] = earlier->second;
            shown = static_cast<float>((a.alpha + b.alpha + c.alpha) / 3);
        } else {
            // A baked test always needs a cutoff, so a failed probe counts as alpha 0 here instead
            // of leaving the writes untouched.
            shown = std::max(behind_holes(test->copy), 0.0f);
        }
    } else if (writes[0].masked && writes[0].texture >= 0) {
        shown = behind_holes(writes[0].texture);
    }
    if (shown >= 0) {
        for (Written& written : writes) {
            // A cutoff of 0 treats just the fully transparent texels of a decal as holes, since
            // `alpha_within` cuts at texels up to and including the cutoff.
            written.cutoff = test ? test->cutoff : 0;
            written.cut_alpha = quantised(round_channel(shown));
        }
    }
}

// The bounds grow even when the writes are turned down, as `probe` needs the extent of the model
// and not of the kept records. Between two masked draws, the one with more coverage wins.
void FrameRecord::store(const Corners& corners, const Writes& writes) {
    for (const scene::Float3& corner : corners) {
        drawn_.bounds.add(to_vec(corner));
    }
    const auto [entry, added] = drawn_.triangles.try_emplace(corners, writes);
    Writes& last = entry->second;
    if (!added && (!writes[0].masked || (last[0].masked && coverage(writes) > coverage(last)))) {
        last = writes;
    }
}

std::uint8_t FrameRecord::alpha_at(const scene::Float3& position) const {
    // A NaN has no place in the map's order, so looking one up could match an unrelated vertex.
    const auto found = is_finite(position) ? drawn_.vertices.find(position) : drawn_.vertices.end();
    return found == drawn_.vertices.end() ? 0 : found->second.alpha;
}

std::optional<FrameRecord::Beneath> FrameRecord::cover(
    const std::array<scene::Float3, 3>& positions, bool once) {
    if (!std::ranges::all_of(positions, is_finite)) {
        // Three empty entries, which differ from the `nullopt` that tells the caller to skip a
        // covered triangle.
        return Beneath{};
    }
    Corners corners = positions;
    std::ranges::sort(corners);
    // The insertion comes first in the condition, so the triangle is noted as covered whether or
    // not `once` is set.
    if (!drawn_.environment.insert(corners).second && once) {
        return std::nullopt;
    }
    // Must be read before the next line overwrites the record with an opaque, untextured
    // environment write.
    const Beneath found = beneath(positions, corners);
    drawn_.triangles[corners].fill({.draw = draw_, .environment = true});
    return found;
}

FrameRecord::Beneath FrameRecord::beneath(const std::array<scene::Float3, 3>& positions,
                                          const Corners& corners) {
    const auto triangle = drawn_.triangles.find(corners);
    Beneath found;
    for (std::size_t i = 0; i < 3; ++i) {
        if (triangle != drawn_.triangles.end()) {
            // The triangle's own record is preferred to the vertex map, where a neighbour sharing
            // the corner may have written last. The search turns the caller's corner order into
            // the sorted one.
            found[i] = triangle->second[std::ranges::find(corners, positions[i]) - corners.begin()];
        } else if (const auto vertex = drawn_.vertices.find(positions[i]);
                   vertex != drawn_.vertices.end()) {
            found[i] = vertex->second;
        }
    }
    // A decal left the alpha as it was, which may be an earlier reflection's.
    const auto is_masked = [](const auto& written) { return written && written->masked; };
    const float earlier = std::ranges::any_of(found, is_masked) ? probe(corners, true) : -1;
    if (earlier >= 0) {
        // The probed alpha already includes texture and vertex alpha, so it goes in as a flat
        // value without a texture.
        found.fill(Written{.alpha = round_channel(earlier)});
    }
    return found;
}

// Interpolates coordinates and vertex alpha at a point of the triangle, then samples the texture
// there. With a cutoff of 0.5, a texel of 100 is below 127.5, so `cut_alpha` takes its place.
float FrameRecord::alpha_within(const Writes& writes, Vec3 weights) const {
    scene::Float2 uv{};
    float vertex_alpha = 0;
    for (int i = 0; i < 3; ++i) {
        uv[0] += weights[i] * writes[i].uv[0];
        uv[1] += weights[i] * writes[i].uv[1];
        vertex_alpha += weights[i] * writes[i].vertex_alpha;
    }
    const Written& first = writes[0];
    const std::uint32_t texel = textures_->alpha_at(first.texture, uv);
    // The default cutoff of -1 gives -255, which no texel can reach, so untested writes are not
    // cut.
    const bool cut = first.texture >= 0 && texel <= first.cutoff * 255;
    return std::min(vertex_alpha * (cut ? first.cut_alpha : texel) / 255, 255.0f);
}

float FrameRecord::coverage(const Writes& writes) const {
    // The centre and one point towards each corner. The weights of each sum to 1; the total is
    // left undivided because it is only compared with other totals.
    constexpr Vec3 kSamples[] = {Vec3{2, 2, 2} / 6, Vec3{4, 1, 1} / 6, Vec3{1, 4, 1} / 6,
                                 Vec3{1, 1, 4} / 6};
    float sum = 0;
    for (const Vec3 weights : kSamples) {
        sum += alpha_within(writes, weights);
    }
    return sum;
}

std::vector<const FrameRecord::Recorded*> FrameRecord::candidates(const Box& reach, bool narrow) {
    // Listed once per draw. The pointers stay valid as map entries do not move, and triangles
    // stored later in this draw need no listing, as a draw's own triangles are rejected below.
    if (behind_draw_ != draw_) {
        behind_draw_ = draw_;
        behind_.clear();
        for (const Recorded& triangle : drawn_.triangles) {
            Behind& entry = behind_.emplace_back(Behind{{}, &triangle});
            for (const scene::Float3& corner : triangle.first) {
                entry.box.add(to_vec(corner));
            }
        }
    }
    std::vector<const Recorded*> found;
    for (const Behind& entry : behind_) {
        if (!entry.box.overlaps(reach)) {
            continue;
        }
        // One corner can speak for the triangle, because these three flags are the same for all
        // its writes.
        const Written& first = entry.triangle->second[0];
        if (!first.masked && first.draw != draw_ && (!narrow || first.environment)) {
            found.push_back(entry.triangle);
        }
    }
    return found;
}

// Looks along the inward normal from four points of the triangle and returns the alpha found
// within the window.
float FrameRecord::probe(const Corners& corners, bool narrow) {
    const Vec3 a = to_vec(corners[0]);
    const Vec3 b = to_vec(corners[1]);
    const Vec3 c = to_vec(corners[2]);
    const Box& bounds = drawn_.bounds;
    const Vec3 normal = normalize(cross(b - a, c - a));
    // Without a normal there is no direction to look in, and bounds that are still inverted mean
    // nothing has been recorded.
    if (dot(normal, normal) == 0 || bounds.high.x < bounds.low.x) {
        return -1;
    }
    const Vec3 centre = (a + b + c) / 3;
    // Inward is the side facing the middle of everything recorded so far, whatever the triangle's
    // winding.
    const Vec3 inward = dot((bounds.low + bounds.high) / 2 - centre, normal) < 0 ? -normal : normal;
    const Vec3 samples[] = {centre, (centre + a) / 2, (centre + b) / 2, (centre + c) / 2};
    const Window window = narrow ? kSamePlane : kInterior;
    // Encloses both ends of the four lines, so a triangle whose box misses it cannot be hit within
    // the window.
    Box reach;
    for (const Vec3 sample : samples) {
        reach.add(sample + inward * window.near);
        reach.add(sample + inward * window.far);
    }
    const std::vector<const Recorded*> triangles = candidates(reach, narrow);

    const auto alpha_behind = [&](Vec3 sample) {
        std::optional<float> alpha;
        float nearest = INFINITY;
        for (const Recorded* triangle : triangles) {
            const std::optional<Hit> hit = intersect(sample, inward, triangle->first);
            if (hit && hit->distance >= window.near && hit->distance <= window.far &&
                std::abs(hit->distance) < nearest) {
                nearest = std::abs(hit->distance);
                alpha = alpha_within(triangle->second, hit->weights);
            }
        }
        return alpha;
    };
    // For the interior, a hit at the centre settles it alone; the other points help when the
    // centre looks through a gap.
    if (const auto at_centre = narrow ? std::nullopt : alpha_behind(centre)) {
        return *at_centre;
    }
    float sum = 0;
    int hits = 0;
    for (const Vec3 sample : samples) {
        const std::optional<float> alpha = alpha_behind(sample);
        sum += alpha.value_or(0);
        hits += alpha.has_value();
    }
    // Misses do not dilute the mean: hits of 80 and 120 with two misses give 100.
    return hits == 0 ? -1 : sum / hits;
}

}  // namespace trov::zvm1
