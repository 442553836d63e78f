/*
 * Simulates and draws the smoke that tyres leave at their contact points. load reads the look of
 * each kind from the course's environment block and only then builds the models, since the block
 * decides how they blend. After that emit starts puffs in a fixed pool, update ages them, and
 * add_items picks those in view, sorts them and rewrites the whole vertex buffer. Nothing is
 * emitted or drawn until a load has succeeded, and a new load drops the puffs still alive.
 */
#include "race/scene/particles/tyre_smoke.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "core/color/rgba.h"
#include "core/log/log.h"
#include "core/maths/stable_sort_in.h"
#include "model/course/env0.h"
#include "model/texture/tex1.h"
#include "race/scene/common/effect_model.h"

namespace trov::race {
namespace {

constexpr std::size_t kEnv0Size = 2336;
constexpr std::size_t kKindsOffset = 1232;
constexpr std::size_t kKindSize = 68;
constexpr std::size_t kShadeFloorOffset = 2320;
constexpr std::array<std::size_t, 2> kAdditiveSwitches = {2324, 2332};
constexpr std::size_t kVerticesPerPuff = 10;
constexpr std::size_t kCornersPerPart = 5;
constexpr Vec3 kUp{0, 1, 0};

/// The share of a wheel's smoke that each variant starts with, and how fast it spins.
constexpr std::array<float, 8> kAmountOfVariant = {0.9953f, 0.0044f, 0.1186f, 0.5101f,
                                                   0.0353f, 0.7672f, 0.2763f, 0.9419f};
// The two tables run against each other: variant 0 starts with nearly all the smoke and hardly
// turns, while variant 1 starts with almost none and spins fastest.
constexpr std::array<float, 8> kSpinOfVariant = {0.0066f, 1.0f,   0.7265f, 0.4041f,
                                                 0.9955f, 0.177f, 0.6997f, 0.0529f};

/// Two fans of five corners: the part above the ground and the part below it.
std::vector<std::uint32_t> puff_indices() {
    std::vector<std::uint32_t> indices;
    for (std::uint32_t b = 0; b < kVerticesPerPuff * TyreSmoke::kPuffs; b += kVerticesPerPuff) {
        for (const std::uint32_t fan : {b, b + 5}) {
            indices.insert(indices.end(),
                           {fan, fan + 1, fan + 2, fan, fan + 2, fan + 3, fan, fan + 3, fan + 4});
        }
    }
    return indices;
}

bool is_additive_switch(std::uint32_t value) {
    return value >= 2 && value <= 64;
}

SmokeKind read_kind(ByteSpan record) {
    return {.color = read_le<Vec3>(record, 0),
            .opacity = read_f32(record, 12),
            .start_size = read_f32(record, 16),
            .growth = read_f32(record, 20),
            .rise = read_f32(record, 24),
            .spin = read_f32(record, 28),
            .fade = read_f32(record, 32),
            .gravity = read_f32(record, 44),
            .fade_floor = read_f32(record, 48),
            .decay_spread = read_u32(record, 64)};
}

struct Corner {
    Vec3 position;
    Vec2 uv;
    float alpha = 0;
};

/// A part of a puff's quad: some of its corners and where its sides cross the ground, which
/// four sides can do at most four times.
class Polygon {
public:
    Polygon() = default;
    explicit Polygon(const std::array<Corner, 4>& quad) {
        for (const Corner& corner : quad) {
            push_back(corner);
        }
    }

    void push_back(const Corner& corner) { corners_[count_++] = corner; }
    bool empty() const { return count_ == 0; }
    std::size_t size() const { return count_; }
    const Corner& operator[](std::size_t i) const { return corners_[i]; }
    Corner* begin() { return corners_.data(); }
    Corner* end() { return corners_.data() + count_; }

private:
    std::array<Corner, 8> corners_{};
    std::size_t count_ = 0;
};

// a and b must lie on different sides of height, which also keeps the divisor from being zero.
// Corners at heights 1 and 3, cut at 1.5, give t = 0.25. Taking alpha from a is enough, as the
// corners still share one value here.
Corner crossing(const Corner& a, const Corner& b, float height) {
    const float t = (height - a.position.y) / (b.position.y - a.position.y);
    return {a.position + (b.position - a.position) * t, a.uv + (b.uv - a.uv) * t, a.alpha};
}

/// The parts of the quad above and below the ground; the lower part fades out over one size.
std::array<Polygon, 2> cut_at(const std::array<Corner, 4>& quad, float height, float size) {
    std::array<Polygon, 2> parts;
    for (std::size_t i = 0; i < quad.size(); ++i) {
        const Corner& here = quad[i];
        const Corner& next = quad[(i + 1) % quad.size()];
        const bool above = here.position.y >= height;
        // Walking the quad in order and putting each crossing into both parts keeps their corners
        // in order and leaves no gap along the cut. A straight cut gives a part at most five
        // corners, which is what kCornersPerPart holds.
        parts[above ? 0 : 1].push_back(here);
        if (above != (next.position.y >= height)) {
            const Corner cross = crossing(here, next, height);
            parts[0].push_back(cross);
            parts[1].push_back(cross);
        }
    }
    for (Corner& corner : parts[1]) {
        // This is 1 at the ground and 0 one size below it: at 0.5 below, with a size of 2, it is
        // 0.75. The crossings so keep their alpha, and the two parts meet without a step.
        const float sunk = (corner.position.y - height) / std::max(size, 0.001f) + 1;
        corner.alpha *= std::clamp(sunk, 0.0f, 1.0f);
    }
    return parts;
}

bool needs_cut(const std::array<Corner, 4>& quad, float height) {
    const auto above = [&](const Corner& corner) { return corner.position.y >= height; };
    return !std::ranges::all_of(quad, above) && std::ranges::any_of(quad, above);
}

std::uint8_t colour_byte(float value) {
    return static_cast<std::uint8_t>(std::floor(std::clamp(value, 0.0f, 1.0f) * 255));
}

}  // namespace

// Surfaces 2 to 5 give kinds 1 to 4, while 6 and anything above 11 share kind 5. The rest,
// negative ones included, fall back to kind 0.
std::uint32_t smoke_kind(std::int32_t surface) {
    if (surface >= 2 && surface <= 5) {
        return static_cast<std::uint32_t>(surface - 1);
    }
    return surface == 6 || surface > 11 ? 5 : 0;
}

float TyreSmoke::rand01() {
    // The product wraps at 32 bits. Dropping the low 8 bits leaves 24, which a float holds
    // exactly, so the result can be 0 but never 1.
    seed = seed * 1664525u + 1013904223u;
    return static_cast<float>(seed >> 8) * 0x1p-24f;
}

bool TyreSmoke::load(render::GpuContext& context, ByteSpan env0, ByteSpan pictures) {
    clear();
    model.reset();
    blended_model.reset();
    vertices.clear();
    if (!course::is_env0(env0, kEnv0Size) || pictures.empty() || !Tex1::is_tex1(pictures)) {
        return false;
    }
    read_env0(env0);
    try {
        make_models(context, pictures);
    } catch (const std::exception& error) {
        log_message(LogLevel::warning, "Tyre smoke: %s", error.what());
        model.reset();
        blended_model.reset();
        vertices.clear();
        return false;
    }
    return true;
}

void TyreSmoke::read_env0(ByteSpan env0) {
    for (std::size_t k = 0; k < kKinds; ++k) {
        kinds[k] = read_kind(slice(env0, kKindsOffset + k * kKindSize, kKindSize));
    }
    shade_floor = read_f32(env0, kShadeFloorOffset);
    additive = std::ranges::any_of(kAdditiveSwitches, [&](std::size_t offset) {
        return is_additive_switch(read_u32(env0, offset));
    });
}

void TyreSmoke::make_models(render::GpuContext& context, ByteSpan pictures) {
    std::vector<scene::Vertex> corners = uncullable_vertices(kVerticesPerPuff * kPuffs);
    for (scene::Vertex& vertex : corners) {
        vertex.normal = {0, 1, 0};
    }
    const std::uint32_t blend = additive ? scene::kAdd : scene::kAlphaBlend;
    scene::Model puffs =
        single_mesh_model("tyre_smoke", corners, puff_indices(), kEffectFlags | blend,
                          {clamped_texture("smoke", effect_picture(pictures, 0))});
    puffs.meshes[0].name = "puffs";
    model = std::make_unique<render::GpuModel>(context, puffs);
    // An additive course gets a second model with ordinary blending, for the frames that add_items
    // draws with whole set. Both have the same vertex layout, so one CPU buffer serves them.
    if (additive) {
        puffs.meshes[0].primitives[0].flags = kEffectFlags | scene::kAlphaBlend;
        blended_model = std::make_unique<render::GpuModel>(context, puffs);
    }
    vertices = std::move(corners);
}

void TyreSmoke::clear() {
    for (SmokeParticle& puff : particles) {
        puff.alive = false;
    }
}

std::size_t TyreSmoke::live() const {
    return static_cast<std::size_t>(std::ranges::count(particles, true, &SmokeParticle::alive));
}

SmokeParticle& TyreSmoke::free_slot() {
    const auto dead = std::ranges::find(particles, false, &SmokeParticle::alive);
    if (dead != particles.end()) {
        return *dead;
    }
    // With the pool full, the faintest puff is overwritten, so a new one always finds a place.
    return *std::ranges::min_element(particles, std::less{}, [](const SmokeParticle& puff) {
        return puff.amount * puff.opacity;
    });
}

void TyreSmoke::emit(Vec3 contact, std::int32_t surface, float amount, float shade,
                     bool right_side) {
    if (amount <= 0.001f || !model) {
        return;
    }
    const std::uint32_t kind = smoke_kind(surface);
    const SmokeKind& look = kinds[kind];
    if (look.opacity < 0.01f) {
        return;
    }
    SmokeParticle& puff = free_slot();
    puff.alive = true;
    puff.kind = kind;
    puff.clockwise = right_side;
    // rand01 stays below 1, so this gives 0 to 7. The random draws here come in a fixed order;
    // adding or moving one changes the later puffs for the same seed.
    puff.variant = std::min(static_cast<std::uint32_t>(std::floor(rand01() * 8)), 7u);
    const float a = std::min(amount, 1.0f) * kAmountOfVariant[puff.variant];
    puff.amount = a;
    // Shade lifts the brightness from the floor towards 1: a floor of 0.4 and a shade of 0.5 give
    // 0.7. The colour is fixed here, so a puff keeps the light of the place where it started.
    const float brightness = shade_floor + (1 - shade_floor) * std::clamp(shade, 0.0f, 1.0f);
    puff.color = look.color * brightness;
    puff.size = look.start_size * a;
    puff.rise = look.rise * (1 + 0.3f * (rand01() - 0.2f));
    puff.angle = rand01() * 360;
    // Thin smoke is lifted by fade_floor: an amount of 0.5 and a floor of 0.2 give 0.6.
    puff.opacity = a + (1 - a) * look.fade_floor;
    const float spread = static_cast<float>(look.decay_spread) + 0.2f;
    puff.decay = std::min(1 + rand01() * spread, 255.0f);
    puff.grow = 1 + 0.2f * (rand01() - 0.5f);
    puff.position = contact;
    puff.origin = contact;
}

void TyreSmoke::update(double seconds) {
    const auto h = static_cast<float>(seconds);
    for (SmokeParticle& puff : particles) {
        if (!puff.alive) {
            continue;
        }
        const SmokeKind& look = kinds[puff.kind];
        const float spin = look.spin * kSpinOfVariant[puff.variant] * (puff.clockwise ? 1 : -1);
        // Small puffs turn faster.
        puff.angle =
            std::fmod(spin / std::clamp(puff.size, 0.001f, 1.0f) * h + puff.angle + 360, 360.0f);
        puff.size += look.growth * puff.grow * h;
        // amount is both the puff's strength and what is left of its life. At 0.5, with a decay of
        // 1.25 and a fade of 0.4, it loses 0.5 a second and the puff dies after one second.
        puff.amount -= puff.decay * look.fade * h;
        puff.rise += look.gravity * -9.81f * h;
        puff.position.y += puff.rise * h;
        const bool sunk = puff.position.y + 1.2071f * puff.size < puff.origin.y;
        if (puff.amount <= 0 || sunk) {
            puff.alive = false;
        }
    }
}

const std::vector<std::size_t>& TyreSmoke::visible(Vec3 eye, const SmokeView& view) {
    // A zero view_dir switches off both the depth and the size test, and all live puffs are shown.
    const bool test_distance = view.view_dir != Vec3{};
    std::vector<std::size_t>& shown = shown_;
    shown.clear();
    shown.reserve(kPuffs);
    sorting_.reserve(kPuffs);
    for (std::size_t i = 0; i < particles.size(); ++i) {
        const SmokeParticle& puff = particles[i];
        if (!puff.alive) {
            continue;
        }
        if (test_distance) {
            const float d = dot(puff.position - eye, view.view_dir);
            // Drops puffs that would look too large: with a size of 1 and a scale of 1.5, one at
            // depth 1 stays (1.5 < 2) and one at depth 0.5 goes. A size_scale of 0 turns off this
            // test alone.
            const bool too_big = view.size_scale > 0 && !(puff.size * view.size_scale < 2 * d);
            if (!(view.near < d && d < view.far) || too_big) {
                continue;
            }
        }
        shown.push_back(i);
    }
    // Blended puffs have to be drawn from the farthest to the nearest. A stable sort lets puffs at
    // equal distance keep their pool order, so they do not swap from frame to frame.
    stable_sort_in(std::span(shown), sorting_, std::greater{},
                   [&](std::size_t i) { return length(particles[i].position - eye); });
    return shown;
}

void TyreSmoke::add_items(std::vector<render::DrawItem>& items, Vec3 eye, Vec3 right, Vec3 up,
                          const SmokeView& view, bool whole) {
    if (!model) {
        return;
    }
    const std::vector<std::size_t>& shown = visible(eye, view);
    if (shown.empty()) {
        return;
    }
    // Puts all vertices on one point, so slots that get no puff this frame cover no area. The
    // index buffer runs in slot order, which is why the sorted position, not the pool index, picks
    // the vertices below.
    std::ranges::fill(vertices, scene::Vertex{.colour = 0xFFFFFFFF});
    for (std::size_t slot = 0; slot < shown.size(); ++slot) {
        write_puff(slot, particles[shown[slot]], right, up, whole);
    }
    render::GpuModel& target = whole && blended_model ? *blended_model : *model;
    target.update_vertices(vertices);
    items.push_back({.model = &target, .no_cull = true, .after_scene = true});
}

void TyreSmoke::write_puff(std::size_t slot, const SmokeParticle& puff, Vec3 right, Vec3 up,
                           bool whole) {
    const SmokeKind& look = kinds[puff.kind];
    const float alpha = std::min(1.99f * puff.amount * puff.opacity * look.opacity, 1.0f);
    const float theta = puff.angle * std::numbers::pi_v<float> / 180;
    const Vec3 a = (right * std::cos(theta) + up * std::sin(theta)) * puff.size;
    const Vec3 b = (up * std::cos(theta) - right * std::sin(theta)) * puff.size;
    const float column = 0.25f * static_cast<float>(puff.variant % 4);
    // The picture holds four puffs side by side, and variants 4 to 7 use the same four again. The
    // small inset keeps texture filtering away from the neighbour: column 2 runs from 0.5039 to
    // 0.7461.
    const float u0 = 0.0039f + column;
    const float u1 = 0.2461f + column;
    const Vec3 p = puff.position;
    const std::array<Corner, 4> quad = {
        Corner{p - a - b, {u0, 0.9922f}, alpha}, Corner{p + a - b, {u1, 0.9922f}, alpha},
        Corner{p + a + b, {u1, 0.0078f}, alpha}, Corner{p - a + b, {u0, 0.0078f}, alpha}};

    const float ground = puff.origin.y - 0.05f;
    std::array<Polygon, 2> parts{Polygon(quad), Polygon{}};
    // Only an alpha-blended puff of size 3 or less that straddles the ground is cut. Any other
    // stays whole in part 0 and leaves part 1 empty.
    if (!(puff.size > 3 || whole || additive) && needs_cut(quad, ground)) {
        parts = cut_at(quad, ground, puff.size);
    }

    const auto r = colour_byte(puff.color.x);
    const auto g = colour_byte(puff.color.y);
    const auto bl = colour_byte(puff.color.z);
    for (std::size_t part = 0; part < parts.size(); ++part) {
        const Polygon& polygon = parts[part];
        for (std::size_t j = 0; j < kCornersPerPart; ++j) {
            scene::Vertex& vertex = vertices[kVerticesPerPuff * slot + kCornersPerPart * part + j];
            // Each part has to fill five vertices. A shorter polygon repeats its last corner and
            // an empty one puts all five on quad[0], so the surplus triangles have no area.
            const Corner& corner =
                polygon.empty() ? quad[0] : polygon[std::min(j, polygon.size() - 1)];
            vertex.position = {corner.position.x, corner.position.y, corner.position.z};
            vertex.normal = {kUp.x, kUp.y, kUp.z};
            vertex.uv = {corner.uv.x, corner.uv.y};
            vertex.colour = polygon.empty() ? 0 : pack_rgba(r, g, bl, colour_byte(corner.alpha));
        }
    }
}

}  // namespace trov::race
