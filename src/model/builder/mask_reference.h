#pragma once

#include <array>
#include <optional>
#include <span>

#include "model/builder/model_textures.h"

namespace trov::zvm1 {

/// What an alpha-only draw left in the frame, as a white texture projected onto the plane of its
/// first triangle. A later draw that blends by that alpha is drawn with this texture instead.
struct MaskReference {
    std::int32_t texture = -1;
    std::array<scene::Vertex, 3> corners{};

    /// From the draw's first textured packet; nothing when it has none.
    static std::optional<MaskReference> of(const Draw& draw, BuildContext& context,
                                           ModelTextures& textures);

    /// Gives vertices the mask's coordinates, and tints them by their own texture, if any.
    void project(std::span<scene::Vertex> vertices, const scene::Texture* own) const;
};

}  // namespace trov::zvm1
