#pragma once

#include <cstdint>
#include <vector>

#include "core/bytes/bytes.h"
#include "model/texture/tex1_source.h"
#include "sample/kit/picture.h"

namespace trov::sample {

struct TextureStyle {
    std::uint32_t psm = kPsmCt32;  ///< Or kPsmT8 or kPsmT4, which merge colours when they must.
    bool clamp_u = false;
    bool clamp_v = false;
    bool nearest = false;
    int mips = 0;  ///< Up to 3 further levels.
};

struct PaletteAnimation {
    /// How long each frame lasts; a negative time makes the frame wait for the signal.
    std::vector<float> seconds;
    std::uint16_t signal = 0;
    std::uint16_t mode = 0;  ///< As in Tex1::ClutAnimation.
};

/// Collects pictures into a Tex1 set; each `add` returns the texture's index. A picture whose sides
/// are not powers of two becomes the clamp region of a larger texture, as menus and fonts store
/// theirs. Alpha is stored in 129 steps.
class TextureSet {
public:
    int add(const Picture& picture, const TextureStyle& style = {});
    /// One picture per stock paint, in at most 256 colours. Paint 0 is the first.
    int add_painted(const std::vector<Picture>& paints, TextureStyle style = {});
    /// One picture per frame, in at most 16 colours.
    int add_animated(const std::vector<Picture>& frames, const PaletteAnimation& animation,
                     TextureStyle style = {});

    Bytes write() const;

private:
    using PaletteList = std::vector<std::uint32_t>;

    /// The palettes that a texture reads under a paint other than the first.
    struct Repaint {
        std::uint32_t texture;
        std::size_t paint;
        PaletteList palettes;
    };

    int add_texture(const Picture& stored, const TextureStyle& style, PaletteList palettes);
    PaletteList add_palettes(const std::vector<std::uint32_t>& colours);
    Bytes write_with_paints() const;

    tex1::Source source_;
    std::vector<Repaint> repaints_;
};

/// A set of plain pictures, all in one style.
Bytes texture_set_of(const std::vector<Picture>& pictures, const TextureStyle& style = {});

}  // namespace trov::sample
