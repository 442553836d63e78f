/*
 * Turns TrueType outlines into white pictures with their coverage in the alpha. typeset opens the
 * face, rasterises each character with typeset_character and folds the results together with
 * joined; in_cell then changes the measures without touching the ink. outlined works on a finished
 * picture, such as a whole page of glyphs, and takes the strength of the rim from coverage_around.
 */
#include "sample/text/glyph.h"

#include <stb_truetype.h>

#include <algorithm>
#include <cmath>

#include "core/bytes/bytes.h"

namespace trov::embedded {
ByteSpan sample_text_face();
ByteSpan sample_display_face();
}  // namespace trov::embedded

namespace trov::sample {
namespace {

constexpr std::uint32_t kClearWhite = rgb(0xFFFFFF, 0);
constexpr float kRimOpacity = 0.85f;

stbtt_fontinfo open_face(Typeface face) {
    const ByteSpan bytes =
        face == Typeface::text ? embedded::sample_text_face() : embedded::sample_display_face();
    // stb_truetype keeps a pointer to the font data instead of a copy, so the bytes must outlive
    // the returned info.
    stbtt_fontinfo info;
    stbtt_InitFont(&info, bytes.data(), 0);
    return info;
}

Glyph typeset_character(const stbtt_fontinfo& face, float scale, int character) {
    Glyph glyph;
    int right = 0;
    int bottom = 0;
    stbtt_GetCodepointBitmapBox(&face, character, scale, scale, &glyph.left, &glyph.top, &right,
                                &bottom);
    stbtt_GetCodepointHMetrics(&face, character, &glyph.advance, nullptr);
    // The metric comes in font units: 1200 at a scale of 0.0075 is 9 texels.
    glyph.advance = static_cast<int>(std::lround(glyph.advance * scale));

    const int width = right - glyph.left;
    const int height = bottom - glyph.top;
    // A space has an empty box, so width and height are 0 and the ink stays empty.
    Bytes coverage(width * height);
    stbtt_MakeCodepointBitmap(&face, coverage.data(), width, height, width, scale, scale,
                              character);
    glyph.ink = Picture(width, height);
    for (std::size_t i = 0; i < coverage.size(); ++i) {
        glyph.ink.pixels[i] = with_alpha(kClearWhite, coverage[i]);
    }
    return glyph;
}

/// `second` set directly after `first`.
Glyph joined(const Glyph& first, const Glyph& second) {
    const auto bottom_of = [](const Glyph& glyph) {
        return glyph.top + static_cast<int>(glyph.ink.height);
    };
    // The new picture starts at the first ink's left edge, so both left bearings count: advance 10
    // and left 1, followed by left 2, put the second ink at column 11.
    const int second_x = first.advance + second.left - first.left;
    Glyph both = first;
    both.top = std::min(first.top, second.top);
    both.advance += second.advance;
    both.ink = Picture(second_x + second.ink.width,
                       std::max(bottom_of(first), bottom_of(second)) - both.top, kClearWhite);
    both.ink.paste(first.ink, 0, first.top - both.top);
    both.ink.paste(second.ink, second_x, second.top - both.top);
    return both;
}

float coverage_around(const Picture& ink, std::uint32_t x, std::uint32_t y) {
    std::uint8_t most = 0;
    // Taking the maximum with 1 before subtracting keeps the unsigned index from wrapping at row
    // 0.
    for (std::uint32_t row = std::max(y, 1u) - 1; row <= y + 1 && row < ink.height; ++row) {
        for (std::uint32_t column = std::max(x, 1u) - 1; column <= x + 1 && column < ink.width;
             ++column) {
            most = std::max(most, rgba_alpha(ink.at(column, row)));
        }
    }
    return most / 255.0f;
}

}  // namespace

Glyph Glyph::in_cell(int width) const {
    Glyph centred = *this;
    // In a cell of 10, an advance of 7 moves the ink by 3 / 2 = 1, and the odd texel goes to the
    // right.
    centred.left += (width - advance) / 2;
    centred.advance = width;
    // Tucking neighbours in would undo the fixed width.
    centred.kerned = false;
    return centred;
}

Glyph blank_glyph(int advance) {
    Glyph glyph;
    glyph.advance = advance;
    return glyph;
}

bool has_character(Typeface face, char32_t character) {
    const stbtt_fontinfo info = open_face(face);
    return stbtt_FindGlyphIndex(&info, static_cast<int>(character)) != 0;
}

Glyph typeset(Typeface face, float em, std::u32string_view text) {
    const stbtt_fontinfo info = open_face(face);
    const float scale = stbtt_ScaleForMappingEmToPixels(&info, em);
    // The text must hold at least one character.
    Glyph word = typeset_character(info, scale, static_cast<int>(text[0]));
    for (const char32_t character : text.substr(1)) {
        word = joined(word, typeset_character(info, scale, static_cast<int>(character)));
    }
    return word;
}

Picture outlined(const Picture& ink) {
    Picture result(ink.width, ink.height);
    for (std::uint32_t y = 0; y < ink.height; ++y) {
        for (std::uint32_t x = 0; x < ink.width; ++x) {
            const float own = rgba_alpha(ink.at(x, y)) / 255.0f;
            // White ink over a black rim. Coverage 0.5 beside solid ink gives alpha 0.5 + 0.5 *
            // 0.85 = 0.925, and dividing by that gives a grey of about 138, as the colour is not
            // premultiplied. Clear texels skip the division by zero.
            const float alpha = own + (1 - own) * kRimOpacity * coverage_around(ink, x, y);
            const std::uint8_t grey = alpha > 0 ? round_channel(255 * own / alpha) : 0;
            result.at(x, y) = pack_rgba(grey, grey, grey, round_channel(255 * alpha));
        }
    }
    return result;
}

}  // namespace trov::sample
