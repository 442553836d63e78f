#pragma once

#include "core/documents/json.h"
#include "model/scene/texture.h"

namespace trov::gltf {

/// Sets the texture's clamp and filter flags from a sampler object; leaves them alone when the
/// sampler is not an object (a texture without one).
void read_sampler(const json::Value& sampler, scene::Texture& texture);

/// Undoes the brightening our exporter gives some textures: red, green and blue are divided by
/// `scale`, alpha kept. A scale of 1, or one that is not a finite positive number, changes
/// nothing. The texture gets a new pixel block, so textures sharing the old one keep it.
void unscale(scene::Texture& texture, float scale);

}  // namespace trov::gltf
