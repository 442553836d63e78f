#pragma once

// The console's alpha tests, turned into what a host renderer can do.

#include <optional>
#include <span>

#include "model/builder/model_textures.h"

namespace trov::zvm1 {

/// The alpha (1.0 for opaque) that parts the passing from the failing texels of a "greater" or
/// "greater or equal" test; nothing when the draw has no such test.
std::optional<float> alpha_cutoff(const Draw& draw);

/// The cutoff of a blended draw whose failing texels still write colour, when `lowest_alpha`
/// (0..255) fails it; otherwise -1.
float soft_cutout_ref(const Draw& draw, unsigned lowest_alpha);

/// Sets the alpha-test flags and reference of a textured primitive as the options ask, and may
/// swap its texture for a cut copy. `blended` is the packet's own switch; `may_be_soft` is clear
/// for passes that have no soft edges.
void apply_alpha_test(scene::Primitive& primitive, const Draw& draw,
                      std::span<const scene::Vertex> vertices, bool blended, bool may_be_soft,
                      const Options& options, ModelTextures& textures);

}  // namespace trov::zvm1
