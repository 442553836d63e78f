#pragma once

#include <string>
#include <utility>
#include <vector>

#include "disc/files/volume.h"
#include "text/layout.h"

namespace trov::tool {

inline constexpr const char* kRealtimeTextPath = "text/realtime.dat";

/// The disc's fonts for one language. A missing or damaged file throws.
struct FontData {
    FontData(const Volume& volume, text::Language language);

    std::vector<std::pair<std::string, text::FontFile>> files;  ///< with their paths
    text::JisTable jis;
    text::KanjiFont kanji;
};

/// A picture that text is drawn into without a renderer. What falls outside is left out.
struct TextCanvas {
    TextCanvas(std::uint32_t columns, std::uint32_t rows, std::uint32_t fill);

    /// Blends one pixel, tinted, over the picture.
    void blend(std::int64_t x, std::int64_t y, std::uint32_t pixel, std::uint32_t tint);
    void draw_layout(const text::TextLayout& layout, const text::LatinFont& font,
                     const text::KanjiFont& kanji, text::FontVariant variant, std::uint32_t tint);

    text::FontPage picture;
};

Bytes png_of(const text::FontPage& picture);

}  // namespace trov::tool
