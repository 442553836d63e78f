#pragma once

#include <array>
#include <vector>

#include "course/visibility.h"
#include "race/scene/light/flare.h"
#include "race/scene/light/glow.h"

namespace trov::race {

struct Lamp {
    std::uint32_t style = 0;
    Vec3 position;
    Vec3 direction;   ///< Into the lamp: the way one looks when seeing it head-on.
    float phase = 0;  ///< Of its blinking, in cycles.
};

struct LampStyle {
    Vec3 color;
    float intensity = 0;
    float glow_size = 0;
    float halo_size = 0;
    float halo_strength = 0;
    float power = 0;                     ///< Of the fall-off with the viewing angle; 0 for none.
    std::array<float, 3> attenuation{};  ///< Constant, linear and quadratic in the distance.
    float far = 0;
    float blink_period = 0;  ///< In seconds; 0 or less is steady.
};

/// The glows and halos of a course's lamps, drawn over the 3D scene. Main thread only; it goes
/// before its renderer and context.
class LampGlows {
public:
    /// Takes the course's lamp, environment and first visibility slots and the flare file, which
    /// may be empty. `context` may be null. Throws FormatError for a damaged flare file.
    void load(SDL_Renderer* renderer, render::GpuContext* context, ByteSpan lamps, ByteSpan env0,
              ByteSpan visibility_block, ByteSpan flare_file);

    /// With a `projection`, halos are hidden by the view's depth instead of by `blocked`.
    void add(render::ScreenBatch& batch, const SDL_FRect& rect, const render::Mat4& view, Vec3 eye,
             const render::Frustum& frustum, const BlockedTest& blocked,
             const render::Mat4* projection) const;
    /// The same straight through the 2D renderer.
    void draw(SDL_Renderer* renderer, const SDL_FRect& rect, const render::Mat4& view, Vec3 eye,
              const render::Frustum& frustum, const BlockedTest& blocked) const;

    /// The most that `add` puts in a batch: as many lamps as a view considers, each with its glow
    /// and halo.
    render::ScreenBatch::Room most_room() const;

    std::vector<std::vector<Lamp>> lists;
    std::size_t lamp_count = 0;
    std::array<LampStyle, 8> styles{};
    course::Visibility visibility;
    Flare flare;
    render::SpriteTexture sprite;  ///< Made only when there is no flare.
    double time = 0;               ///< The clock of the blinking, which the owner sets.

private:
    struct Candidate;

    /// Visits the lamps that may show in the view, the first hundred of them, in list order.
    template <class Visit>
    void for_each_candidate(const GlowView& view, Visit visit) const;
    float brightness(const Candidate& seen) const;
    void add_glow(const GlowView& view, const Candidate& seen) const;
    void add_halo(const GlowView& view, const Candidate& seen) const;
};

}  // namespace trov::race
