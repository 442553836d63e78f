#include "sample/text/fonts.h"

#include <map>
#include <mutex>

#include "core/text/strings.h"
#include "core/text/utf8.h"
#include "text/codec.h"

namespace trov::sample {
namespace {

/// Stands in a digit's place where there is no figure ("no time" reads as dashes), and is also the
/// minus sign of a split or a lap difference.
constexpr std::uint16_t kDigitDash = 0x7F;
constexpr std::uint32_t kWhite = rgb(0xFFFFFF);

FontDescription empty_font(std::string name, int size) {
    return {std::move(name), size, size * 6 / 5, size * 15 / 16, {}};
}

/// Returns the width that all the digits share. The dash takes a digit's cell too, so that a
/// placeholder time stands where the figures will.
int add_digits(FontDescription& font, Typeface face, float em) {
    const int width = typeset(face, em, U"0").advance;
    for (char32_t digit = '0'; digit <= '9'; ++digit) {
        font.glyphs[digit] = typeset(face, em, {&digit, 1}).in_cell(width);
    }
    font.glyphs[kDigitDash] = typeset(face, em, U"-").in_cell(width);
    return width;
}

/// Large figures, with a space as wide as a digit so that padded numbers keep their place.
FontDescription figures_font(const char* name, int size, std::u32string_view others) {
    FontDescription font = empty_font(name, size);
    font.glyphs[' '] = blank_glyph(add_digits(font, Typeface::display, size));
    for (const char32_t character : others) {
        font.glyphs[character] = typeset(Typeface::display, size, {&character, 1});
    }
    return font;
}

/// An empty picture that stands on the baseline, to draw a symbol into.
Glyph canvas(int width, int height) {
    return {Picture(width, height, with_alpha(kWhite, 0)), 0, -height, width};
}

/// The gearbox mode is shown as '=' plus its number.
FontDescription meter_font() {
    FontDescription font = empty_font("meter", 15);
    font.glyphs['='] = typeset(Typeface::display, font.size, U"MT");
    font.glyphs['>'] = typeset(Typeface::display, font.size, U"AT");
    return font;
}

/// The odometer's digits, and the four warning lamps from '!' to '$'.
FontDescription odometer_font() {
    FontDescription font = figures_font("odo", 14, U".");
    font.glyphs[' '] = blank_glyph(3);
    Picture& traction = (font.glyphs['!'] = canvas(12, 12)).ink;
    traction.draw_disc({6, 6}, 5, kWhite);
    Picture& stability = (font.glyphs['"'] = canvas(12, 12)).ink;
    stability.draw_line({6, 1.5f}, {1.5f, 10}, 2, kWhite);
    stability.draw_line({6, 1.5f}, {10.5f, 10}, 2, kWhite);
    stability.draw_line({1.5f, 10}, {10.5f, 10}, 2, kWhite);
    Picture& brake = (font.glyphs['#'] = canvas(12, 12)).ink;
    brake.draw_ring({6, 6}, 4.8f, 1.4f, kWhite);
    brake.draw_line({6, 4}, {6, 8}, 1.8f, kWhite);
    Picture& oil = (font.glyphs['$'] = canvas(12, 12)).ink;
    oil.draw_disc({6, 8}, 3.6f, kWhite);
    oil.draw_line({6, 1.5f}, {4, 6}, 1.6f, kWhite);
    oil.draw_line({6, 1.5f}, {8, 6}, 1.6f, kWhite);
    return font;
}

/// `lit` names segments the usual way: a to f round the outside from the top, g across the middle.
Glyph seven_segments(std::string_view lit, int width, int height) {
    Glyph glyph = canvas(width, height);
    const float thickness = height / 7.0f;
    const float left = thickness;
    const float right = width - 1.5f * thickness;
    const float top = thickness / 2;
    const float bottom = height - top;
    const float middle = height / 2.0f;
    const std::pair<Vec2, Vec2> segments[] = {
        {{left, top}, {right, top}},        {{right, top}, {right, middle}},
        {{right, middle}, {right, bottom}}, {{left, bottom}, {right, bottom}},
        {{left, middle}, {left, bottom}},   {{left, top}, {left, middle}},
        {{left, middle}, {right, middle}},
    };
    for (const char name : lit) {
        const auto [from, to] = segments[name - 'a'];
        const Vec2 gap = (to - from) * 0.22f;
        glyph.ink.draw_line(from + gap, to - gap, thickness, kWhite);
    }
    return glyph;
}

/// The gear display: large digits and their dash over an unlit '8', the shift light ':', and the
/// suggested gear as '>' and a small digit from 'A' to 'I'. The space takes no room, as the HUD
/// overprints runs with and without it.
FontDescription gear_font() {
    constexpr const char* kDigits[] = {"abcdef", "bc",     "abged", "abgcd",   "fgbc",
                                       "afgcd",  "afgedc", "abc",   "abcdefg", "abcdfg"};
    FontDescription font{"gearr", 24, 26, 26, {}};
    for (int digit = 0; digit <= 9; ++digit) {
        font.glyphs['0' + digit] = seven_segments(kDigits[digit], font.size, font.ascent);
        if (digit > 0) {
            font.glyphs['A' + digit - 1] = seven_segments(kDigits[digit], 13, 17);
        }
    }
    font.glyphs[kDigitDash] = seven_segments("g", font.size, font.ascent);
    font.glyphs['R'] = typeset(Typeface::display, 37, U"R").in_cell(font.size);
    font.glyphs[' '] = blank_glyph(0);
    Picture& arrow = (font.glyphs['>'] = canvas(7, 13)).ink;
    arrow.draw_line({1.5f, 1.5f}, {5, 4.5f}, 1.6f, kWhite);
    arrow.draw_line({1.5f, 7.5f}, {5, 4.5f}, 1.6f, kWhite);
    (font.glyphs[':'] = canvas(7, 7)).ink.draw_disc({3.5f, 3.5f}, 3, kWhite);
    return font;
}

}  // namespace

FontDescription text_font(int size) {
    FontDescription font = empty_font("sw_" + std::to_string(size), size);
    // The race writes its times and its lines over the picture by a text font's name alone,
    // with no shadow of their own, so the outline must be that page's; the menus' own pages,
    // drawn on their cards, name the plain one.
    font.outlined_first = true;
    for (std::uint16_t code = ' '; code <= 0xFF; ++code) {
        const char32_t character = text::font_code_to_unicode(code);
        if (has_character(Typeface::text, character)) {
            Glyph& glyph = font.glyphs[code] = typeset(Typeface::text, size, {&character, 1});
            glyph.kerned = is_alpha(static_cast<char>(code));
        }
    }
    add_digits(font, Typeface::text, size);
    font.glyphs[' '] = blank_glyph(size / 4 + 1);
    return font;
}

float text_width(int size, std::string_view text) {
    static std::mutex guard;
    static std::map<int, FontDescription> fonts;
    const std::lock_guard lock(guard);
    auto found = fonts.find(size);
    if (found == fonts.end()) {
        found = fonts.emplace(size, text_font(size)).first;
    }
    const std::map<std::uint16_t, Glyph>& glyphs = found->second.glyphs;
    float width = 0;
    for (std::size_t position = 0; position < text.size();) {
        auto glyph = glyphs.find(text::unicode_to_font_code(utf8::next(text, position)));
        if (glyph == glyphs.end()) {
            // The menus draw a letter that the font lacks as a question mark.
            glyph = glyphs.find('?');
        }
        width += static_cast<float>(glyph->second.advance);
    }
    return width;
}

std::vector<FontDescription> hud_fonts() {
    return {figures_font("speed", 36, U"-.'\""), meter_font(), odometer_font(), gear_font(),
            figures_font("rank", 56, U"dhnrst/")};
}

}  // namespace trov::sample
