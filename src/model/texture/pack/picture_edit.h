#pragma once

// Cutting replacement pictures to a texture's region, and growing them back to the whole texture.

#include <optional>

#include "model/texture/pack/pack.h"
#include "model/texture/tex1.h"

namespace trov::texture_pack {

/// Pixels that belong to someone else.
struct ImageView {
    std::uint32_t width = 0;
    std::uint32_t height = 0;
    const std::uint32_t* pixels = nullptr;

    bool contains(const Tex1::Region& region) const;
    /// The pixels of a region that it contains, row by row.
    std::vector<std::uint32_t> cut(const Tex1::Region& region) const;
};

/// The part of a picture that stands for `region` of a texture of `width` x `height`, cut in
/// proportion. Nothing when that is empty.
std::optional<Image> crop_picture(const Image& picture, std::uint32_t width, std::uint32_t height,
                                  const Tex1::Region& region);

/// The whole texture at the resolution of `picture`, which replaces `region` of it; around that
/// are the texture's own texels, limited by `clamp`. Nothing when it would be too large.
std::optional<Image> compose_picture(const Image& picture, const Tex1::Region& region,
                                     ImageView texture, const Clamp& clamp);

}  // namespace trov::texture_pack
