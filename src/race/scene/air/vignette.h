#pragma once

#include <array>

#include "race/scene/light/sun_params.h"
#include "render/draw/screen_batch.h"

namespace trov::race {

/// One spoke of the vignette: points from the centre of the console's frame, with y up, and RGBA
/// colours whose alpha is opaque at 128.
struct VignetteSpoke {
    Vec2 inner;
    std::uint32_t inner_colour = 0;
    Vec2 outer;
    std::uint32_t outer_colour = 0;
};

/// The last spoke closes the ring.
std::array<VignetteSpoke, 32> vignette_ring(const SunParams& params);

/// Fills the batch that a view draws over its finished picture.
void add_vignette(render::ScreenBatch& batch, const SunParams& params);

}  // namespace trov::race
