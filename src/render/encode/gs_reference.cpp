/*
 * Works out on the processor what a colour channel becomes when it is textured, fogged, levelled,
 * lit for sheen or graded. The functions keep no state, and those that return a whole colour hand
 * a per-channel function to one packer. Where they round down is part of the result, so terms must
 * not be merged or reordered.
 */
#include "render/encode/gs_reference.h"

#include <algorithm>
#include <cmath>

#include "core/maths/numeric.h"

namespace trov::render {
namespace {

constexpr int kUnchanged = 128;

// The mask keeps the low byte, so 256 would wrap to 0; callers clamp where a channel must stop at
// 255.
template <class Channel>
std::uint32_t pack_channels(Channel channel) {
    std::uint32_t packed = 0;
    for (int c = 0; c < 3; ++c) {
        packed |= (static_cast<std::uint32_t>(saturate_cast(channel(c))) & 0xFF) << (8 * c);
    }
    return packed;
}

/// The two texels on either side of a coordinate, and how far between them it lies in 16ths.
struct TexelPair {
    int first;
    int second;
    int fraction;

    // Texel centres lie at halves: 2.75 gives cell 2, the pair 2 and 3, and fraction 0.25 * 16 =
    // 4. Past an edge both indices clamp to the same texel, and size must be at least 1.
    TexelPair(float coordinate, int size) {
        const float cell = std::floor(coordinate - 0.5f);
        first = std::clamp(saturate_cast(cell), 0, size - 1);
        second = std::clamp(saturate_cast(cell + 1), 0, size - 1);
        fraction = std::min(saturate_cast((coordinate - 0.5f - cell) * 16 + 0.001f), 15);
    }

    // The shift rounds down for falling values too: from 20 to 10 at fraction 4 it is -40 >> 4 =
    // -3, giving 17.
    int blend(int a, int b) const { return a + ((fraction * (b - a)) >> 4); }
};

float grade_level(const DrawOptions::PostGrade& grade, int channel, std::uint8_t x) {
    if (grade.use_table) {
        return grade.table[x][channel];
    }
    const float span = grade.white - grade.black;
    float t = (x / 255.0f - grade.black) * (span != 0 ? 1 / span : 0);
    // Zero skips this clamp, so a black point above 0 leaves t negative and its square can lift
    // the result: black 0.1, white 1 and bend 0 give 3.
    if (x != 0) {
        t = std::clamp(t, 0.0f, 1.0f);
    }
    const float bend = std::clamp(grade.curve[channel], 0.0f, 1.0f);
    return std::floor(std::clamp((t * t + 2 * bend * t * (1 - t)) * 255, 0.0f, 255.0f));
}

}  // namespace

std::uint32_t gs_pixel(Vec3 texel, Vec3 vertex, Vec3 fog, float clear) {
    return pack_channels([&](int c) {
        // The small additions keep a product that falls just short of a whole number from losing a
        // step. Texel 200 at vertex 64 gives 100.
        const float lit = vertex[c] * std::floor(texel[c] + 0.05f) / 128;
        const float color = std::min(std::floor(lit + 0.001f), 255.0f);
        return std::floor(fog[c] + (color - fog[c]) * clear / 256 + 0.001f);
    });
}

int gs_bilinear_texel(std::span<const std::uint8_t> rows, int width, int height, float u, float v) {
    const TexelPair x(u, width);
    const TexelPair y(v, height);
    const auto along_row = [&](int row) {
        return x.blend(rows[row * width + x.first], rows[row * width + x.second]);
    };
    return y.blend(along_row(y.first), along_row(y.second)) & 0xFF;
}

// The levels next to a power of two round in ways that a plain product would miss.
LevelTerms level_terms(float picture_level, bool additive, int item_level) {
    const int picture = std::clamp(saturate_cast(picture_level * 128), kUnchanged, 255);
    const int item = std::clamp(item_level, 0, 255);
    if (picture == 255 && item == 127) {
        return additive ? LevelTerms{127.0f / 128, 0} : LevelTerms{1, 3.0f / 255};
    }
    if (picture == kUnchanged && item == 127) {
        return {0, additive ? 0 : 1.0f / 255};
    }
    if (picture == 255 && item == kUnchanged && !additive) {
        return {1, 1.0f / 255};
    }
    // Both levels are in 128ths, so 192 and 128 give 24576 / 16384 - 1 = 0.5.
    return {static_cast<float>(picture * item) / 16384 - 1, 0};
}

float picture_multiply_level(float x, float picture_level, bool additive, int item_level) {
    const LevelTerms terms = level_terms(picture_level, additive, item_level);
    return std::clamp(x + x * terms.factor - terms.offset * 255, 0.0f, 255.0f);
}

float specular_exponent(float shininess) {
    if (shininess < 6) {
        return 4;
    }
    return shininess < 12 ? 8 : 16;
}

std::uint32_t sheen_vertex_bytes(const scene::Material& material, Vec3 light_dir,
                                 Vec3 light_specular, Vec3 eye, Vec3 position, Vec3 normal) {
    const Vec3 from_eye = position - eye;
    const Vec3 reflected = from_eye - normal * (2 * dot(from_eye, normal));
    // The reflected ray is as long as the ray from the eye if the normal has length 1, hence the
    // division by that length; the lower bound covers an eye on the vertex.
    const float along =
        dot(normalize(light_dir), reflected) / std::max(length(from_eye), 0.000001f);
    const float highlight = std::pow(std::max(along, 0.0f), specular_exponent(material.shininess));
    return pack_channels([&](int c) {
        return std::floor(light_specular[c] * material.specular[c] * 128 * material.scale *
                          highlight);
    });
}

std::uint32_t post_grade_pixel(const DrawOptions::PostGrade& grade, std::uint8_t r, std::uint8_t g,
                               std::uint8_t b) {
    constexpr Vec3 kLuma{0.3f, 0.59f, 0.11f};
    const std::uint8_t input[] = {r, g, b};
    // Saturation 1 gives 128 and no grey, so each output is its own graded input; 0 gives the
    // weights 38, 75 and 14 to every output.
    const float saturation = std::min(128 * grade.saturation, 255.0f);
    const Vec3 grey = kLuma * std::max(128 - saturation, 0.0f);
    return pack_channels([&](int out) {
        float sum = 0;
        for (int in = 0; in < 3; ++in) {
            const float weight =
                in == out ? std::clamp(saturation + grey[in], 0.0f, 255.0f) : grey[in];
            sum += std::floor(grade_level(grade, out, input[in]) * std::floor(weight) / 128);
        }
        return std::min(sum, 255.0f);
    });
}

}  // namespace trov::render
