#include "menu/pages/text_drawers.h"

#include <SDL3/SDL_render.h>

#include <optional>
#include <string>
#include <vector>

#include "core/maths/numeric.h"
#include "core/text/strings.h"
#include "menu/files/font_spec.h"
#include "text/codec.h"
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

/// A text in the disc's fonts, styled and placed as the game-font drawer puts it.
struct PlacedText {
    text::GameFont* font = nullptr;
    text::TextStyle style;
    Vec2 at;
    std::string_view text;  ///< what is shown of the block's text
};

float width_of(const PlacedText& placed, std::string_view text) {
    return placed.font->measure_game(text, placed.style).width;
}

/// The most letters from the start of `text` that still keep within `room` with an ellipsis
/// after them, and the ellipsis, into `out`. Only the ellipsis when not one letter does.
void cut_to_room(const PlacedText& placed, std::string_view text, float room, std::string& out) {
    constexpr std::string_view kEllipsis = "...";
    std::size_t kept = 0;
    std::string_view rest = text;
    while (text::take_game_char(rest)) {
        const std::size_t end = text.size() - rest.size();
        out.assign(text.substr(0, end));
        out += kEllipsis;
        if (width_of(placed, out) > room) {
            break;
        }
        kept = end;
    }
    // A cut after a word ends at the word, not in the blank after it.
    while (kept > 0 && text[kept - 1] == ' ') {
        --kept;
    }
    out.assign(text.substr(0, kept));
    out += kEllipsis;
}

/// `scratch` holds a shortened text while the result is in use.
std::optional<PlacedText> place_game_font_text(text::GameFonts& fonts,
                                               const TextDrawRequest& request,
                                               std::string& scratch) {
    const ElementText& block = *request.block;
    PlacedText placed;
    placed.text = block.text;
    placed.font = fonts.resolve(block.font, placed.style);
    if (!placed.font || block.text.empty()) {
        return std::nullopt;
    }
    constexpr text::HAlign kColumns[] = {text::HAlign::left, text::HAlign::centre,
                                         text::HAlign::right};
    constexpr text::VAlign kRows[] = {text::VAlign::top, text::VAlign::middle,
                                      text::VAlign::bottom};
    text::TextStyle& style = placed.style;
    style.scale = request.scale_y;
    style.scale_x = style.scale_x * request.scale_x / request.scale_y;
    style.color = to_color(request.color);
    style.halign = kColumns[static_cast<int>(block.horizontal())];
    style.valign = kRows[static_cast<int>(block.vertical())];

    const SDL_FRect& box = request.box;
    const float margin = request.pad ? placed.font->latin().size * 0.5f * request.scale_x : 0;
    placed.at = {aligned_start(block.horizontal(), box.x, box.w, 0, margin),
                 aligned_start(block.vertical(), box.y, box.h, 0)};
    const float room = request.fit_width - (block.horizontal() == TextAlign::centre ? 0 : margin);
    if (request.fit_width > 0 && width_of(placed, placed.text) > room) {
        cut_to_room(placed, placed.text, room, scratch);
        placed.text = scratch;
    }
    return placed;
}

}  // namespace

std::optional<text::TextBox> game_font_text_box(text::GameFonts& fonts,
                                                const TextDrawRequest& request) {
    std::string scratch;
    const std::optional<PlacedText> placed = place_game_font_text(fonts, request, scratch);
    if (!placed) {
        return std::nullopt;
    }
    return placed->font->box_game(placed->at.x, placed->at.y, placed->text, placed->style);
}

TextDrawer make_game_font_drawer(text::GameFonts& fonts) {
    // The room of a shortened text, remembered from frame to frame.
    return [&fonts, scratch = std::string()](SDL_Renderer* renderer,
                                             const TextDrawRequest& request) mutable {
        if (!fonts.loaded()) {
            draw_text_debug_font(renderer, request);
        } else if (const std::optional<PlacedText> placed =
                       place_game_font_text(fonts, request, scratch)) {
            placed->font->draw_game(placed->at.x, placed->at.y, placed->text, placed->style);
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
