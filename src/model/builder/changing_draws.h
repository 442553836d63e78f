#pragma once

// Converts the draws that cannot go into a fixed mesh, for every form that they can take.

#include <vector>

#include "model/animation/animated_nodes.h"
#include "model/animation/morph_draws.h"
#include "model/builder/model_textures.h"

namespace trov::zvm1 {

/// Whether a car's callback decides the draw's shape, or whether it is drawn at all.
bool is_switchable(const Draw& draw, const Zvm1& model);

MorphDraws build_morph_draws(const std::vector<Draw>& switchable, BuildContext& context,
                             ModelTextures& textures);

AnimatedNodes build_animated_nodes(const std::vector<std::uint32_t>& nodes, BuildContext& context,
                                   ModelTextures& textures);

}  // namespace trov::zvm1
