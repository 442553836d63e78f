/*
 * Holds the arithmetic behind the look of turning wheels, as functions with no shared state.
 * WheelEnv::parse supplies the gains that wheel_blur_turn uses to make a blur angle from speed and
 * screen movement; that angle is the input for the tread shifts, the rim angles and the test for
 * the spinning image. Separately, rim_disc and tyre_inner_ring measure the models, and
 * spin_mask_shape builds a cover for the rim from the two results. Wheels turn about the x axis
 * throughout.
 */
#include "race/scene/car/wheel_env.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "model/course/env0.h"
#include "model/scene/transform.h"

namespace trov::race {
namespace {

// Just enough for the last value read: offset 3748 plus four bytes of float.
constexpr std::size_t kEnv0Size = 3752;
constexpr std::size_t kGlowGainOffset = 76;
constexpr std::size_t kTurnGainOffset = 3744;
constexpr std::size_t kTurnFalloffOffset = 3748;
constexpr float kTexelsPerTurn = 325.9493f;  // 1024 / pi
constexpr float kThreeDegrees = 0.05235988f;
constexpr float kFullTurn = 6.2831855f;
/// Of the ring's radius, within which a vertex still lies on the tyre's inner edge.
constexpr float kRingTolerance = 0.01f;

float distance_from_axle(Vec3 p) {
    return std::sqrt(p.y * p.y + p.z * p.z);
}

float halved_shift(float h) {
    // The limit keeps the cast within 32 bits. The mask then wraps into 0..2047, negatives
    // included, so 2560 gives 512 / 2048 = 0.25 and -1 gives 2047 / 2048.
    const float limited = std::clamp(h, -2'000'000'000.0f, 2'000'000'000.0f);
    return static_cast<float>(static_cast<std::int32_t>(limited) & 0x7FF) / 2048;
}

}  // namespace

WheelEnv WheelEnv::parse(ByteSpan env0) {
    if (!course::is_env0(env0, kEnv0Size)) {
        return {};
    }
    return {.turn_gain = read_f32(env0, kTurnGainOffset),
            .turn_falloff = read_f32(env0, kTurnFalloffOffset),
            .glow_gain = read_f32(env0, kGlowGainOffset)};
}

int wheel_detail(float focal, float reach, float depth) {
    if (!(depth > 0)) {
        return 0;
    }
    // With focal 1.5 and reach 0.3, detail is 0 nearer than 5 units, 1 to 15, 2 to 30 and 3
    // beyond; a depth of 10 gives 0.045, so 1.
    const float size = focal * reach / depth;
    return size > 0.09f ? 0 : size > 0.03f ? 1 : size > 0.015f ? 2 : 3;
}

float wheel_blur_turn(float speed, float screen_move, const WheelEnv& env) {
    // Without screen movement this is plainly -(speed * turn_gain); a negative falloff shrinks it
    // as the wheel crosses the screen.
    return -(speed * env.turn_gain * std::exp(screen_move * env.turn_falloff));
}

bool tread_blur_wanted(std::uint32_t flags, bool outside) {
    return (flags & 1) != 0 && (outside || (flags & 2) != 0);
}

std::array<float, 3> tread_blur_shifts(float turn, std::uint32_t repeats, bool flip) {
    // A full turn of 2 pi equals 2048 texels per repeat. With turn 0.4 and 10 repeats v is about
    // 651.9, so the halvings 325.9, 162.97 and 81.5 lose their fractions and give 325, 162 and 81
    // over 2048.
    float v = turn * 0.5f * (static_cast<float>(repeats) * kTexelsPerTurn);
    if (flip) {
        v = -v;
    }
    const float h0 = v * 0.5f;
    const float h1 = h0 * 0.5f;
    const float h2 = h1 * 0.5f;
    return {halved_shift(h0), halved_shift(h1), halved_shift(h2)};
}

std::array<float, 4> rim_blur_angles(float turn, bool flip) {
    float a0 = turn * 0.5f;
    if (flip) {
        a0 = -a0;
    }
    const float a1 = a0 * 0.5f;
    const float a2 = a1 * 0.5f;
    return {a0, a1, a2, a2 * 0.5f};
}

float rim_blur_lod(std::uint32_t width) {
    // Width 256 gives level 2; the cut at 64 avoids negative levels and the logarithm of zero.
    return width <= 64 ? 0 : std::log2(static_cast<float>(width) / 64);
}

bool rim_spinning_image(float turn) {
    return std::fabs(turn) > kThreeDegrees;
}

RimDisc rim_disc(const scene::Model& rim) {
    RimDisc disc;
    bool first = true;
    for (const scene::Mesh& mesh : rim.meshes) {
        for (const scene::Vertex& vertex : mesh.vertices) {
            const Vec3 p = scene::transform_point(mesh.transform, scene::to_vec(vertex.position));
            disc.radius = std::max(disc.radius, distance_from_axle(p));
            disc.x_min = first ? p.x : std::min(disc.x_min, p.x);
            disc.x_max = first ? p.x : std::max(disc.x_max, p.x);
            first = false;
        }
    }
    return disc;
}

TyreRing tyre_inner_ring(const scene::Model& tyre) {
    struct Sample {
        float x;
        float distance;
    };
    std::vector<Sample> samples;
    for (const scene::Mesh& mesh : tyre.meshes) {
        for (const scene::Primitive& primitive : mesh.primitives) {
            if (primitive.has(scene::kUnlit)) {
                continue;
            }
            const std::size_t end = std::min<std::size_t>(
                std::size_t{primitive.first} + primitive.count, mesh.indices.size());
            for (std::size_t at = primitive.first; at < end; ++at) {
                const std::uint32_t index = mesh.indices[at];
                if (index < mesh.vertices.size()) {
                    const Vec3 p = scene::transform_point(
                        mesh.transform, scene::to_vec(mesh.vertices[index].position));
                    samples.push_back({p.x, distance_from_axle(p)});
                }
            }
        }
    }
    if (samples.empty()) {
        return {};
    }
    TyreRing ring{.radius = std::ranges::min(samples, {}, &Sample::distance).distance,
                  .x_min = std::numeric_limits<float>::infinity(),
                  .x_max = -std::numeric_limits<float>::infinity()};
    for (const Sample& sample : samples) {
        // The nearest vertex itself passes, so both infinities get replaced.
        if (!(sample.distance > ring.radius + kRingTolerance)) {
            ring.x_min = std::min(ring.x_min, sample.x);
            ring.x_max = std::max(ring.x_max, sample.x);
        }
    }
    return ring;
}

scene::Model spin_mask_shape(const RimDisc& disc, const TyreRing& ring, bool inner, float lift,
                             int segments) {
    const float face = inner ? disc.x_min - lift : disc.x_max + lift;
    const scene::Float3 normal{inner ? -1.0f : 1.0f, 0, 0};
    scene::Mesh mesh;
    mesh.name = "spin_mask_shape";
    const auto add_circle = [&](float x, float radius) {
        for (int k = 0; k < segments; ++k) {
            const float theta = static_cast<float>(k) * kFullTurn / static_cast<float>(segments);
            mesh.vertices.push_back(
                {{x, std::cos(theta) * radius, std::sin(theta) * radius}, normal, {0, 0}});
        }
    };
    mesh.vertices.push_back({{face, 0, 0}, normal, {0, 0}});
    add_circle(face, disc.radius);
    const auto n = static_cast<std::uint32_t>(std::max(segments, 0));
    // Vertex 0 is the hub and 1..n the rim; the last triangle closes on vertex 1.
    for (std::uint32_t k = 1; k <= n; ++k) {
        mesh.indices.insert(mesh.indices.end(), {0, k, k == n ? 1 : k + 1});
    }

    const float centre = (disc.x_min + disc.x_max) / 2;
    const float edge = inner ? ring.x_min : ring.x_max;
    const bool beyond_centre = inner ? edge < centre : edge > centre;
    // Adds a wall from the disc's edge to the tyre, if the tyre's edge lies on the same side of
    // the rim's centre. With n = 4 the ring is vertices 5..8, and h = 4 joins 4, 8, 5 and 4, 5, 1.
    if (ring.radius > 0 && beyond_centre) {
        const std::uint32_t first_ring = n + 1;
        add_circle(edge, ring.radius);
        for (std::uint32_t h = 1; h <= n; ++h) {
            const std::uint32_t m = h == n ? 1 : h + 1;
            const std::uint32_t r = first_ring + h - 1;
            const std::uint32_t r_next = first_ring + (m - 1);
            mesh.indices.insert(mesh.indices.end(), {h, r, r_next, h, r_next, m});
        }
    }

    // The winding is the same for either face, hence kDoubleSided. Fill this in before the move
    // below, as the reference points into mesh.
    scene::Primitive& primitive = mesh.primitives.emplace_back();
    primitive.count = static_cast<std::uint32_t>(mesh.indices.size());
    primitive.flags = scene::kDoubleSided | scene::kUnlit;
    scene::Model model;
    model.name = mesh.name;
    model.meshes.push_back(std::move(mesh));
    model.compute_bounds();
    return model;
}

}  // namespace trov::race
