#pragma once

#include <array>
#include <memory>
#include <vector>

#include "core/bytes/bytes.h"
#include "core/maths/vec.h"
#include "render/draw/draw_item.h"
#include "render/draw/gpu_model.h"

// The smoke of spinning and sliding tyres: a pool of puffs that face the camera, rise, grow and
// fade, with a motion and a random generator of their own (the exact simulation only says how much
// smoke each wheel makes). One object lives in the race screen; main thread only, and it goes
// before its GPU context.

namespace trov::race {

/// How the smoke looks on one kind of ground.
struct SmokeKind {
    Vec3 color{1, 1, 1};
    float opacity = 0;  ///< Below 0.01 the kind makes no smoke.
    float start_size = 0.3f;
    float growth = 2.4f;  ///< Of the size, a second.
    float rise = 0.9f;    ///< The first upward speed.
    float spin = 114;     ///< Degrees a second.
    float fade = 0.6f;    ///< Of the amount, a second.
    float gravity = 0;    ///< Times -9.81.
    float fade_floor = 1;
    std::uint32_t decay_spread = 0;
};

struct SmokeParticle {
    bool alive = false;
    std::uint32_t variant = 0;  ///< 0..7: its picture (variant mod 4), size and spin.
    std::uint32_t kind = 0;
    bool clockwise = false;
    Vec3 color;
    float size = 0;  ///< Half the width of its quad.
    float amount = 0;
    float opacity = 0;
    float angle = 0;  ///< Degrees.
    float rise = 0;
    float decay = 0;
    float grow = 0;
    Vec3 position;
    Vec3 origin;  ///< Its height is the ground under the puff.
};

/// What the drawing needs of the camera.
struct SmokeView {
    Vec3 view_dir;         ///< All zero: no distance test.
    float size_scale = 0;  ///< 0 or less: no test of puffs that would fill the screen.
    float near = 0;
    float far = 0;
};

class TyreSmoke {
public:
    static constexpr std::size_t kPuffs = 256;
    static constexpr std::size_t kKinds = 6;

    /// From the course's environment block and its smoke pictures (a Tex1 set). False, and no
    /// smoke, when either is missing or damaged.
    bool load(render::GpuContext& context, ByteSpan env0, ByteSpan pictures);
    void clear();
    std::size_t live() const;

    /// `surface` is the wheel's ground code, `shade` the road's shade under it (0..1).
    void emit(Vec3 contact, std::int32_t surface, float amount, float shade, bool right_side);
    void update(double seconds);
    /// `whole` keeps the puffs from being cut at the ground.
    void add_items(std::vector<render::DrawItem>& items, Vec3 eye, Vec3 right, Vec3 up,
                   const SmokeView& view, bool whole);

    float rand01();

    std::array<SmokeKind, kKinds> kinds{};
    float shade_floor = 0.42f;
    bool additive = false;
    std::array<SmokeParticle, kPuffs> particles{};
    std::vector<scene::Vertex> vertices;
    std::unique_ptr<render::GpuModel> model;
    std::unique_ptr<render::GpuModel> blended_model;  ///< Only with `additive`.
    std::uint32_t seed = 0x12345678;

private:
    void read_env0(ByteSpan env0);
    void make_models(render::GpuContext& context, ByteSpan pictures);
    SmokeParticle& free_slot();
    /// The puffs that the view shows, farthest first.
    const std::vector<std::size_t>& visible(Vec3 eye, const SmokeView& view);
    void write_puff(std::size_t slot, const SmokeParticle& puff, Vec3 right, Vec3 up, bool whole);

    // The room each view's puffs are listed and sorted in, reused from frame to frame.
    std::vector<std::size_t> shown_;
    std::vector<std::size_t> sorting_;
};

/// The kind of smoke of a ground code.
std::uint32_t smoke_kind(std::int32_t surface);

}  // namespace trov::race
