/*
 * Shows one loaded font at a time, its atlas on the left and two samples set in it on the right.
 * update() only moves the index and flips the variant, which the caller owns; draw() looks the
 * font up by name again on each call, so no font pointer is kept between frames. font_sample()
 * picks the text, so that a font without the Latin letters shows characters it does have.
 */
#include "screens/text_fonts/fonts_view.h"

#include <SDL3/SDL_render.h>

#include <algorithm>
#include <cmath>

#include "app/ui/colors.h"
#include "app/ui/input/menu_input.h"
#include "app/ui/ui.h"
#include "core/maths/numeric.h"
#include "core/text/strings.h"
#include "text/game_fonts.h"

namespace trov {
namespace {

constexpr std::uint16_t kFirstLetter = 'A';
constexpr std::uint16_t kLastLetter = 'z';
constexpr std::uint16_t kLastSingleByte = 127;
constexpr std::size_t kMostOwnCharacters = 40;
constexpr float kAtlasSide = 270;

constexpr Color kSecondSample{255, 200, 40};

constexpr const char* kPangram =
    "The quick brown fox jumps over the lazy dog 0123456789\n"
    "D\u00e9j\u00e0 vu! Gr\u00f6\u00dfe, se\u00f1or, \u00e7a, \u0152uvre, \u0141\u00f3d\u017a, "
    "\u20ac 1.234,56 \u2122\n"
    "\u30c7\u30e5\u30d0\u30ed\uff13 \u7b2c1\u6226 "
    "\u30d6\u30ec\u30fc\u30ad\u30d0\u30e9\u30f3\u30b9\u30b3\u30f3\u30c8\u30ed\u30fc\u30e9";
constexpr const char* kTimingLine = "ZV3 Kelvo  1'23.456  Lap 3/5";

void draw_atlas(Ui& ui, SDL_Texture* atlas) {
    float w = 0;
    float h = 0;
    SDL_GetTextureSize(atlas, &w, &h);
    ui.fill(6, 38, 270, 274, colors::kPanel);
    // An atlas taller than 270 is cut into two slices set side by side, which lets it be drawn
    // larger. With h = 1024 each slice is 512 high and the scale is 270 / 512, about 0.53; one
    // column would give 0.26.
    const int columns = h > kAtlasSide ? 2 : 1;
    const float slice = std::ceil(h / static_cast<float>(columns));
    const float scale = std::min(kAtlasSide / slice, 1.0f);
    // Colour and alpha mods stay on an SDL texture between draws, so a tint left by earlier text
    // would colour the atlas.
    SDL_SetTextureColorMod(atlas, 255, 255, 255);
    SDL_SetTextureAlphaMod(atlas, 255);
    for (int i = 0; i < columns; ++i) {
        const float top = slice * static_cast<float>(i);
        // The last slice can be shorter: h = 301 gives slices of 151 and 150 rows.
        const float rows = std::min(h, slice * static_cast<float>(i + 1)) - top;
        const SDL_FRect source{0, top, w, rows};
        const SDL_FRect target{8 + static_cast<float>(i) * (w * scale + 4), 40, w * scale,
                               rows * scale};
        SDL_RenderTexture(ui.renderer, atlas, &source, &target);
    }
}

}  // namespace

std::string font_sample(const text::LatinFont& font, const std::string& full) {
    if (font.first_code <= kFirstLetter && font.last_code >= kLastLetter) {
        return full;
    }
    std::string own;
    // Codes up to 127 are one byte in UTF-8, so the cast below yields a whole character.
    for (std::uint32_t code = font.first_code;
         code <= font.last_code && code <= kLastSingleByte && own.size() < kMostOwnCharacters;
         ++code) {
        const text::FontGlyph* glyph = font.glyph(static_cast<std::uint16_t>(code));
        if (glyph && glyph->defined()) {
            own += static_cast<char>(code);
        }
    }
    return own;
}

void FontsView::update(const MenuInput& input, int font_count, int& variant) {
    if (const int step = input.horizontal(); step != 0 && font_count > 0) {
        font_index = wrap_index(font_index + step, font_count);
    }
    if (input.vertical() != 0 || input.was_pressed(PadButton::Cross)) {
        // Swaps 0 and 1; the value must be one of these on entry.
        variant = 1 - variant;
    }
}

void FontsView::draw(Ui& ui, text::GameFonts& fonts, int variant) {
    const std::vector<std::string> names = fonts.names();
    if (names.empty()) {
        return;
    }
    // The empty list has returned above, so the upper bound is never below 0, as std::clamp needs.
    font_index = std::clamp(font_index, 0, static_cast<int>(names.size()) - 1);
    const text::GameFont* font = fonts.get(names[font_index]);
    if (!font) {
        return;
    }
    const text::LatinFont& latin = font->latin();
    ui.text(8, 26,
            strprintf("%s  codes %X-%X  line %u  ascent %d  kanji %ux%u  variant %d",
                      latin.name.c_str(), latin.first_code, latin.last_code, latin.line_height,
                      latin.ascent, latin.kanji_width, latin.kanji_height, variant),
            colors::kAccent);
    const auto shown = static_cast<text::FontVariant>(variant);
    if (SDL_Texture* atlas = font->atlas(shown)) {
        draw_atlas(ui, atlas);
    }
    // Shrinks tall fonts to lines of 16 but never enlarges: a line height of 24 gives 0.67, one of
    // 12 gives 1. The inner max keeps a height of 0 from dividing.
    const float scale = std::min(16.0f / std::max<float>(latin.line_height, 1), 1.0f);
    font->draw(
        280, 42, font_sample(latin, kPangram),
        {.scale = scale, .color = colors::kWhite, .valign = text::VAlign::top, .variant = shown});
    font->draw(280, 160, font_sample(latin, kTimingLine),
               {.scale = 0.75f * scale,
                .color = kSecondSample,
                .valign = text::VAlign::top,
                .variant = shown});
    ui.footer("{Left/Right}: font  {Up/Down}: variant  {Square}: mode  {Triangle}: back");
}

}  // namespace trov
