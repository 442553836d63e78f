#include "model/builder/mask_reference.h"

#include "core/color/rgba.h"
#include "model/scene/transform.h"

namespace trov::zvm1 {
namespace {

std::uint32_t average_colour(const scene::Texture& texture) {
    const std::vector<std::uint32_t>& pixels = texture.texels.pixels();
    const auto mean = [&](int c) {
        std::uint64_t sum = 0;
        for (const std::uint32_t pixel : pixels) {
            sum += rgba_channel(pixel, c);
        }
        // An empty picture averages to black instead of dividing by zero.
        return sum / std::max<std::size_t>(pixels.size(), 1);
    };
    return pack_rgba(mean(0), mean(1), mean(2));
}

}  // namespace

std::optional<MaskReference> MaskReference::of(const Draw& draw, BuildContext& context,
                                               ModelTextures& textures) {
    const Chunk& chunk = context.model.chunks[draw.chunk];
    for (const Packet& packet : chunk.packets) {
        const DecodedPacket& decoded = context.decode(chunk, packet);
        // The first three vertices become the corners of the plane, so fewer will not do.
        if (!decoded.has_uvs || decoded.vertices.size() < 3) {
            continue;
        }
        if (const std::int32_t texture = textures.named_by(draw, packet, decoded); texture >= 0) {
            const auto corner = [&](int i) { return draw.place(decoded.vertices[i]); };
            return MaskReference{textures.mask_copy(texture), {corner(0), corner(1), corner(2)}};
        }
    }
    return std::nullopt;
}

void MaskReference::project(std::span<scene::Vertex> vertices, const scene::Texture* own) const {
    // The mask replaces the vertices' own texture, so that texture survives only as its average
    // colour.
    const std::uint32_t tint = own ? average_colour(*own) : 0xFFFFFFFF;
    const Vec3 origin = scene::to_vec(corners[0].position);
    const Vec3 d1 = scene::to_vec(corners[1].position) - origin;
    const Vec3 d2 = scene::to_vec(corners[2].position) - origin;
    const float a = dot(d1, d1);
    const float b = dot(d1, d2);
    const float c = dot(d2, d2);
    // Solves position = origin + s * d1 + t * d2 by least squares, so a point off the plane takes
    // the coordinates of its foot on it. With d1 (2,0,0), d2 (0,4,0) and w (1,1,5), s is 0.5 and t
    // is 0.25. If the corners lie on one line, both become 0.
    const float denominator = a * c - b * b;
    for (scene::Vertex& vertex : vertices) {
        const Vec3 w = scene::to_vec(vertex.position) - origin;
        const float s = denominator == 0 ? 0 : (c * dot(w, d1) - b * dot(w, d2)) / denominator;
        const float t = denominator == 0 ? 0 : (a * dot(w, d2) - b * dot(w, d1)) / denominator;
        for (std::size_t axis = 0; axis < 2; ++axis) {
            const float first = corners[0].uv[axis];
            vertex.uv[axis] =
                first + s * (corners[1].uv[axis] - first) + t * (corners[2].uv[axis] - first);
        }
        const auto tinted = [&](int channel) {
            return rgba_channel(vertex.colour, channel) * rgba_channel(tint, channel) / 255;
        };
        vertex.colour = pack_rgba(tinted(0), tinted(1), tinted(2));
    }
}

}  // namespace trov::zvm1
