#pragma once

#include <map>
#include <string>
#include <vector>

#include "core/bytes/bytes.h"
#include "sample/text/glyph.h"

namespace trov::sample {

struct FontDescription {
    std::string name;
    int size = 16;  ///< also the side of a kanji among its letters
    int line_height = 19;
    int ascent = 15;
    std::map<std::uint16_t, Glyph> glyphs;  ///< by font code
    /// Whether the outlined page comes first. A font's first page is what a name alone picks,
    /// "sw_16", and "#1" after the name picks the second.
    bool outlined_first = false;
};

/// An "FT01" file. Each font gets a plain page and an outlined one, in the order it asks for.
Bytes write_font_file(const std::vector<FontDescription>& fonts);

}  // namespace trov::sample
