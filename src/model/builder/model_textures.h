#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <tuple>
#include <vector>

#include "model/builder/build_context.h"

namespace trov::zvm1 {

/// The textures of a model under construction. Sets are decoded when a draw first needs them.
/// Textures are named by their index, -1 being none.
class ModelTextures {
public:
    explicit ModelTextures(BuildContext& context)
        : context_(&context), clut_sets_(context.options.clut_sets) {}

    /// A copy that goes on to be another model's.
    ModelTextures for_branch() const;

    const scene::Texture& operator[](std::int32_t texture) const { return textures_[texture]; }
    const std::vector<scene::Texture>& all() const { return textures_; }

    /// Texture `number` of one of the model's sets.
    std::int32_t find(std::int32_t set, std::uint32_t number);
    /// The texture that a textured packet names by number.
    std::int32_t named_by(const Draw& draw, const Packet& packet, const DecodedPacket& decoded);
    /// Whether textures are wanted and the set exists, but in some other format.
    bool is_foreign(std::int32_t set) const;

    /// The lowest alpha that a texture can show.
    std::uint32_t min_alpha(std::int32_t texture);
    /// A copy whose alpha is the result of an alpha test; the texture itself when all of it passes.
    std::int32_t cut_copy(std::int32_t texture, std::uint8_t method, std::uint8_t reference);
    /// A white copy with the same alpha.
    std::int32_t mask_copy(std::int32_t texture);
    /// Whether the box around the coordinates holds a fully transparent texel, or leaves the
    /// texture.
    bool transparent_in(std::int32_t texture, const std::array<scene::Float2, 3>& uvs);
    /// The alpha of the texel at repeating coordinates; 255 without a texture.
    std::uint32_t alpha_at(std::int32_t texture, scene::Float2 uv) const;

    /// Notes along which axes a finished mesh repeats its textures.
    void note_wraps(const scene::Mesh& mesh);
    /// Colour-cuts the cut copies that need it, and gives the textures up.
    std::vector<scene::Texture> finish();

    /// The texture of the last packet that named one by number.
    std::int32_t last_named = -1;

private:
    struct SetRange {
        std::uint32_t first;
        std::uint32_t count;
    };

    bool is_wanted(std::int32_t set) const;
    ByteSpan set_bytes(std::int32_t set) const;
    SetRange decode_set(std::int32_t set);
    std::int32_t add_copy(std::int32_t texture, const char* suffix,
                          std::vector<std::uint32_t> pixels);
    const std::vector<std::uint32_t>& transparent_sums(std::int32_t texture);

    BuildContext* context_;
    std::vector<ClutSet>* clut_sets_;
    std::vector<scene::Texture> textures_;
    std::map<std::int32_t, SetRange> sets_;
    std::map<std::int32_t, std::uint32_t> min_alpha_;
    std::map<std::tuple<std::int32_t, int, int>, std::int32_t> cut_copies_;
    std::vector<std::int32_t> cut_list_;
    std::map<std::int32_t, std::array<bool, 2>> wraps_;
    std::map<std::int32_t, std::vector<std::uint32_t>> transparent_sums_;
};

}  // namespace trov::zvm1
