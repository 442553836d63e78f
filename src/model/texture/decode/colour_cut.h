#pragma once

#include "model/scene/texture.h"

namespace trov::zvm1 {

/// Gives every fully transparent texel the mean colour of its neighbours, ring by ring, so that
/// filtering at the edge of a cut-out does not pull in whatever colour is stored there.
void colour_cut_texels(scene::Texture& texture, bool wrap_u, bool wrap_v);
/// Wraps along the axes that the texture does not clamp.
void colour_cut_texels(scene::Texture& texture);

}  // namespace trov::zvm1
