#pragma once

#include <cstdint>
#include <span>

#include "model/scene/primitive.h"
#include "render/draw/draw_options.h"

// The console's colour arithmetic on the processor; the shaders must agree with it. Values run
// from 0 to 255, and packed results hold red in their lowest byte.

namespace trov::render {

/// A texel times a vertex colour (128 is full), then fog: `clear` 255 is none and 0 is all fog.
std::uint32_t gs_pixel(Vec3 texel, Vec3 vertex, Vec3 fog, float clear);

/// One channel of a picture read with the console's bilinear filter; u and v are in texels.
int gs_bilinear_texel(std::span<const std::uint8_t> rows, int width, int height, float u, float v);

/// A colour c becomes c + c * factor - offset, with colours from 0 to 1.
struct LevelTerms {
    float factor = 0;
    float offset = 0;
};

/// What the picture's level (1 is unchanged) and an item's (128 is unchanged) do together.
LevelTerms level_terms(float picture_level, bool additive, int item_level);
float picture_multiply_level(float x, float picture_level, bool additive, int item_level);

/// The console has only the exponents 4, 8 and 16.
float specular_exponent(float shininess);

std::uint32_t sheen_vertex_bytes(const scene::Material& material, Vec3 light_dir,
                                 Vec3 light_specular, Vec3 eye, Vec3 position, Vec3 normal);

std::uint32_t post_grade_pixel(const DrawOptions::PostGrade& grade, std::uint8_t r, std::uint8_t g,
                               std::uint8_t b);

}  // namespace trov::render
