#pragma once

#include <stb_truetype.h>

#include <vector>

#include "app/ui/font/ui_font.h"

namespace trov::ui_font {

/// One of the built-in TrueType fonts. Lengths are font units unless named otherwise.
struct Face {
    stbtt_fontinfo info{};
    bool loaded = false;
    float em = 0;            ///< the length of one font unit, in ems
    float cap_ratio = 0.7f;  ///< height of the capitals, in ems
    std::vector<int> ascii_glyph;
    std::vector<int> ascii_advance;

    /// 0 when the font has none.
    int glyph_of(std::uint32_t code) const;
    int advance(int glyph) const;
    int kerning(int left_glyph, int right_glyph) const;
};

const Face& face(FontFace kind);

/// Where the glyph of one code point comes from.
struct Source {
    const Face* face = nullptr;  ///< null for a borrowed image
    FontFace kind = FontFace::body;
    int glyph = 0;  ///< index in the face, or the code point of a borrowed image
    float scale = 1;
    float centre = 0;  ///< of a prompt glyph's box above the baseline, in ems
};

/// Walks a line of text glyph by glyph. Measuring and drawing share it, so they always agree.
class Pen {
public:
    /// The face must have loaded.
    Pen(FontFace kind, float size, std::string_view line);

    /// Moves on to the next glyph; false at the end of the text.
    bool next();
    const Source& source() const { return source_; }
    /// Whether the glyph is one of the text's own face.
    bool in_text_face() const { return source_.face == &face_; }
    /// Where the glyph starts; at the end, the width of the text.
    float x() const { return font_units_ * size_ * face_.em + other_units_; }

private:
    const Face& face_;
    FontFace kind_;
    float size_;
    std::string_view text_;
    std::size_t position_ = 0;
    Source source_;
    int font_units_ = 0;
    float other_units_ = 0;
    int pending_font_units_ = 0;
    float pending_other_units_ = 0;
    int previous_glyph_ = 0;
};

}  // namespace trov::ui_font
