#pragma once

#include <string>
#include <vector>

#include "core/bytes/bytes.h"
#include "core/maths/vec.h"
#include "model/scene/scene.h"
#include "model/texture/tex1.h"

// What the race's effects build their small models and pictures from.

namespace trov::race {

/// Shown as it is coloured from both sides, hiding nothing that is drawn later.
constexpr std::uint32_t kEffectFlags = scene::kDoubleSided | scene::kUnlit | scene::kNoDepthWrite;

/// A model of one mesh and one primitive, which shows the first of `textures` when there are any.
scene::Model single_mesh_model(std::string name, std::vector<scene::Vertex> vertices,
                               std::vector<std::uint32_t> indices, std::uint32_t flags,
                               std::vector<scene::Texture> textures = {});

/// Two triangles for each run of four vertices that go round a quad.
std::vector<std::uint32_t> quad_indices(std::size_t quads);

/// Invisible vertices that lie so far apart that their model is never culled: the first contents
/// of a model whose vertices are rewritten every frame.
std::vector<scene::Vertex> uncullable_vertices(std::size_t count);

/// A vertex colour from channels of 0 to 1, clamped and rounded.
std::uint32_t pack_colour(Vec3 rgb, float alpha = 1);

/// A picture of a Tex1 set, or its replacement from the texture pack. Throws FormatError, and
/// std::out_of_range when the set has no such picture.
Tex1::Image effect_picture(ByteSpan set, std::size_t index = 0);

/// A texture that is clamped on both axes.
scene::Texture clamped_texture(std::string name, Tex1::Image picture);

}  // namespace trov::race
