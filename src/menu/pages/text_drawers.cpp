#include "menu/pages/text_drawers.h"

#include <SDL3/SDL_render.h>

#include <string>
#include <vector>

#include "core/maths/numeric.h"
#include "core/text/strings.h"
#include "menu/files/font_spec.h"
#include "text/game_fonts.h"

namespace trov::menu {
namespace {

/// Where something of `size` starts when it is aligned within a span, `margin` from its ends.
float aligned_start(TextAlign align, float start, float span, float size, float margin = 0) {
    switch (align) {
    case TextAlign::start:
        return start + margin;
    case TextAlign::centre:
        return start + (span - size) / 2;
    default:
        return start + span - size - margin;
    }
}

bool starts_two_byte_character(unsigned char byte) {
    return byte >= 0x80 && byte <= 0xFE && byte != 0xA0;
}

/// One line of game-encoded text in the ASCII that the debug font has.
std::string printable(std::string_view text) {
    std::string ascii;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const unsigned char byte = text[i];
        if (byte >= ' ' && byte <= '~') {
            ascii += text[i];
        } else if (starts_two_byte_character(byte)) {
            ascii += byte > 0xA0 ? "??" : "?";
            ++i;
        } else if (byte != '\r') {
            ascii += byte == 0x7F ? '-' : '?';
        }
    }
    return ascii;
}

/// Split before the bytes are read, so that a two-byte lead at a line's end cannot take the line
/// break with it.
std::vector<std::string> debug_font_lines(std::string_view game_text) {
    std::vector<std::string> lines;
    for (const std::string_view line : split(game_text, '\n')) {
        lines.push_back(printable(line));
    }
    return lines;
}

Color to_color(const ColorF& color) {
    const auto byte = [](float value) { return saturate_cast<std::uint8_t>(value * 255 + 0.5f); };
    return {byte(color.r), byte(color.g), byte(color.b), byte(color.a)};
}

void draw_text_game_font(text::GameFonts& fonts, const TextDrawRequest& request) {
    const ElementText& block = *request.block;
    text::TextStyle style;
    text::GameFont* font = fonts.resolve(block.font, style);
    if (!font || block.text.empty()) {
        return;
    }
    constexpr text::HAlign kColumns[] = {text::HAlign::left, text::HAlign::centre,
                                         text::HAlign::right};
    constexpr text::VAlign kRows[] = {text::VAlign::top, text::VAlign::middle,
                                      text::VAlign::bottom};
    style.scale = request.scale_y;
    style.scale_x = style.scale_x * request.scale_x / request.scale_y;
    style.color = to_color(request.color);
    style.halign = kColumns[static_cast<int>(block.horizontal())];
    style.valign = kRows[static_cast<int>(block.vertical())];

    const SDL_FRect& box = request.box;
    const float margin = request.pad ? font->latin().size * 0.5f * request.scale_x : 0;
    font->draw_game(aligned_start(block.horizontal(), box.x, box.w, 0, margin),
                    aligned_start(block.vertical(), box.y, box.h, 0), block.text, style);
}

}  // namespace

TextDrawer make_game_font_drawer(text::GameFonts& fonts) {
    return [&fonts](SDL_Renderer* renderer, const TextDrawRequest& request) {
        if (fonts.loaded()) {
            draw_text_game_font(fonts, request);
        } else {
            draw_text_debug_font(renderer, request);
        }
    };
}

void draw_text_debug_font(SDL_Renderer* renderer, const TextDrawRequest& request) {
    constexpr float kGlyphSize = SDL_DEBUG_TEXT_FONT_CHARACTER_SIZE;
    constexpr float kLinePitch = 10;

    const ElementText& block = *request.block;
    const FontSpec font = FontSpec::parse(block.font);
    const Vec2 zoom = {font.size / kGlyphSize * font.scale_x * request.scale_x,
                       font.size / kGlyphSize * font.scale_y * request.scale_y};
    if (block.text.empty() || zoom.x <= 0 || zoom.y <= 0) {
        return;
    }
    const std::vector<std::string> lines = debug_font_lines(block.text);
    const float height = (kGlyphSize + (lines.size() - 1) * kLinePitch) * zoom.y;
    const float margin = request.pad ? font.size * 0.5f * request.scale_x : 0;

    Vec2 old_zoom;
    SDL_GetRenderScale(renderer, &old_zoom.x, &old_zoom.y);
    SDL_SetRenderScale(renderer, old_zoom.x * zoom.x, old_zoom.y * zoom.y);
    const auto [r, g, b, a] = request.color;
    SDL_SetRenderDrawColorFloat(renderer, r, g, b, a);
    const SDL_FRect& box = request.box;
    float y = aligned_start(block.vertical(), box.y, box.h, height);
    for (const std::string& line : lines) {
        const float width = kGlyphSize * zoom.x * line.size();
        const float x = aligned_start(block.horizontal(), box.x, box.w, width, margin);
        SDL_RenderDebugText(renderer, x / zoom.x, y / zoom.y, line.c_str());
        y += kLinePitch * zoom.y;
    }
    SDL_SetRenderScale(renderer, old_zoom.x, old_zoom.y);
}

}  // namespace trov::menu
