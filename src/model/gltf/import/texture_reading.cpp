/*
 * Applies a glTF sampler's settings to a scene texture, and reverses a colour multiplication on a
 * private copy of the pixels that replaces the texture's block at the end.
 */
#include "model/gltf/import/texture_reading.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "model/gltf/gl_codes.h"
#include "model/gltf/json_reading.h"

namespace trov::gltf {
namespace {

std::uint32_t unscale_channel(std::uint32_t channel, float scale) {
    // The cap matters for scales below 1: 200 / 0.5 gives 400, which would spill into the
    // neighbouring channel once shifted back into the pixel.
    const float value = std::round(static_cast<float>(channel) / scale);
    return static_cast<std::uint32_t>(std::min(255.0f, value));
}

std::uint32_t unscale_pixel(std::uint32_t pixel, float scale) {
    std::uint32_t out = pixel & 0xFF000000u;
    for (int shift = 0; shift < 24; shift += 8) {
        out |= unscale_channel(pixel >> shift & 0xFF, scale) << shift;
    }
    return out;
}

}  // namespace

void read_sampler(const json::Value& sampler, scene::Texture& texture) {
    if (sampler.kind != json::Value::Kind::object) {
        return;
    }
    // A missing filter or wrap member reads as 0, which is none of the GL codes, so its flag ends
    // up false.
    const std::int32_t min_filter = integer_of(sampler["minFilter"]);
    texture.clamp_u = integer_of(sampler["wrapS"]) == kClampToEdge;
    texture.clamp_v = integer_of(sampler["wrapT"]) == kClampToEdge;
    texture.nearest = integer_of(sampler["magFilter"]) == kNearest;
    texture.no_mips = min_filter == kNearest || min_filter == kLinear;
}

void unscale(scene::Texture& texture, float scale) {
    if (scale == 1 || !std::isfinite(scale) || scale <= 0) {
        return;
    }
    std::vector<std::uint32_t> pixels = texture.texels.pixels();
    for (std::uint32_t& pixel : pixels) {
        pixel = unscale_pixel(pixel, scale);
    }
    texture.texels = scene::Texels(std::move(pixels));
}

}  // namespace trov::gltf
