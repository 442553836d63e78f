#pragma once

// A livery is a picture that a player painted over a copy of a stock texture, its template.

#include <cstdint>
#include <vector>

#include "model/scene/texture.h"
#include "model/texture/pack/pack.h"

namespace trov::zvm1 {

struct TemplateTexels {
    const std::uint32_t* texels = nullptr;
    std::uint32_t width = 0;
    std::uint32_t height = 0;
};

/// Per pixel, how much of it is the player's work: nothing where it still matches the template,
/// else its alpha. Without a template, always its alpha.
std::vector<std::uint8_t> livery_coverage(const texture_pack::Image& picture, TemplateTexels tmpl);

/// Paints the picture over the texture at the larger of their sizes, keeping the texture's alpha,
/// and sets its livery mask. A picture that covers nothing changes nothing.
void overlay_livery(scene::Texture& texture, const texture_pack::Image& picture,
                    TemplateTexels tmpl);

}  // namespace trov::zvm1
