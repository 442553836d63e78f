/*
 * Reduces a model's pictures to one mean colour. The texture average reads the pixels in one half
 * of each picture, while the surface average takes a single texel and vertex colour per primitive
 * and weights them by the primitive's `count`. Both feed the same accumulator, which gives no
 * colour when no weight came in.
 */
#include "race/scene/course/course_colours.h"

#include <algorithm>
#include <utility>

#include "core/color/rgba.h"

namespace trov::race {
namespace {

// The sums are doubles because a float total loses small additions as it grows.
class ColourMean {
public:
    void add(Vec3 colour, double weight) {
        for (int c = 0; c < 3; ++c) {
            sums_[c] += colour[c] * weight;
        }
        weight_ += weight;
    }

    std::optional<Vec3> mean() const {
        const auto channel = [this](int c) { return static_cast<float>(sums_[c] / weight_); };
        // The weight is tested before a channel is evaluated, so an empty sum does not divide by
        // zero.
        return weight_ > 0 ? std::optional(Vec3{channel(0), channel(1), channel(2)}) : std::nullopt;
    }

private:
    double sums_[3] = {};
    double weight_ = 0;
};

/// `filter` multiplies the pixel; `full` is the byte at which it changes nothing.
Vec3 colour_of(std::uint32_t pixel, std::uint32_t filter = kRgbMask, float full = 255) {
    Vec3 colour;
    for (int c = 0; c < 3; ++c) {
        // With `full` at 128, a texel of 255 under a vertex colour of 128 gives 1.0, and under 255
        // gives 1.99; nothing clamps it.
        colour[c] = rgba_channel(pixel, c) / 255.0f * (rgba_channel(filter, c) / full);
    }
    return colour;
}

void add_primitive(ColourMean& sum, const scene::Model& model, const scene::Mesh& mesh,
                   const scene::Primitive& primitive) {
    // `cmp_greater_equal` compares the signed index with the unsigned size without converting the
    // sign away.
    if (primitive.texture < 0 || std::cmp_greater_equal(primitive.texture, model.textures.size()) ||
        primitive.first >= mesh.indices.size()) {
        return;
    }
    const std::vector<std::uint32_t>& pixels = model.textures[primitive.texture].texels.pixels();
    const std::uint32_t vertex = mesh.indices[primitive.first];
    if (!pixels.empty() && vertex < mesh.vertices.size()) {
        const float full = primitive.has(scene::kVertexColor2x) ? 128 : 255;
        // The texel at half the pixel count stands for the whole picture: in one of 4 by 4, index
        // 8, which starts the third row.
        sum.add(colour_of(pixels[pixels.size() / 2], mesh.vertices[vertex].colour, full),
                primitive.count);
    }
}

}  // namespace

std::optional<Vec3> average_texture_colour(const scene::Model& model, PictureHalf half) {
    ColourMean sum;
    for (const scene::Texture& texture : model.textures) {
        const std::vector<std::uint32_t>& pixels = texture.texels.pixels();
        // An odd middle row falls to the lower half: 5 rows of 8 pixels split at pixel 16, after
        // the second row.
        const std::size_t middle = std::size_t{texture.height / 2} * texture.width;
        const std::size_t begin = half == PictureHalf::upper ? 0 : middle;
        const std::size_t end = half == PictureHalf::upper ? middle : pixels.size();
        for (std::size_t i = begin; i < std::min(end, pixels.size()); ++i) {
            sum.add(colour_of(pixels[i]), 1);
        }
    }
    return sum.mean();
}

std::optional<Vec3> average_surface_colour(const scene::Model& model) {
    ColourMean sum;
    for (const scene::Mesh& mesh : model.meshes) {
        for (const scene::Primitive& primitive : mesh.primitives) {
            add_primitive(sum, model, mesh, primitive);
        }
    }
    return sum.mean();
}

}  // namespace trov::race
