/*
 * Turns the HUD's texts, pictures and shapes into SDL and font calls. Callers pass screen points
 * for text and pictures, while strips, panels and glyph runs take layout points and are converted
 * here. Each text call ends in one routine, which picks the font, applies the placement's scale
 * and falls back to SDL's debug font if there is none. In measuring mode the same calls note
 * rectangles instead of drawing, so a group is measured by running its ordinary drawing code.
 */
#include <SDL3/SDL_render.h>

#include <algorithm>

#include "race/hud/draw/pen/hud_pen.h"

namespace trov::race {
namespace {

// SDL's debug font has square characters of 8 pixels.
constexpr float kDebugGlyph = 8;
constexpr Color kPanelBlack = {0, 0, 0, 128};
constexpr float kPanelCut = 3;

std::string debug_form(std::string_view text) {
    std::string shown(text);
    std::replace(shown.begin(), shown.end(), '\x7F', '-');
    return shown;
}

SDL_FColor float_color(SDL_Color color) {
    return {color.r / 255.0f, color.g / 255.0f, color.b / 255.0f, color.a / 255.0f};
}

}  // namespace

text::GameFont* HudPen::font_for(std::string_view font, text::TextStyle& style) {
    // The font's lookup also fills in `style`, so callers must set their own fields after this
    // call, not before.
    return fonts_loaded() ? fonts().resolve(font, style) : nullptr;
}

void HudPen::record(const SDL_FRect& rect) {
    // Outside a measure nothing would take the rectangle back, and the room would grow each frame.
    if (measuring_ && rect.w > 0 && rect.h > 0) {
        measured_.push_back(rect);
    }
}

void HudPen::debug_text(SDL_Renderer* renderer, float x, float y, std::string_view text,
                        Color color, text::HAlign align) {
    // Counts bytes, so a character of several bytes is taken as wider than one glyph. The
    // requested scale and vertical alignment play no part in this fallback: y is the top of the
    // text.
    const float width = kDebugGlyph * static_cast<float>(text.size());
    if (align == text::HAlign::centre) {
        x -= width / 2;
    } else if (align == text::HAlign::right) {
        x -= width;
    }
    if (measuring_) {
        record({x, y, width, kDebugGlyph});
        return;
    }
    SDL_SetRenderDrawColor(renderer, color.r, color.g, color.b, color.a);
    SDL_RenderDebugText(renderer, x, y, debug_form(text).c_str());
}

void HudPen::draw_text(SDL_Renderer* renderer, float x, float y, std::string_view text, bool game,
                       std::string_view font, float scale, Color color, text::HAlign align,
                       bool plain, float spacing, float stretch_x) {
    text::TextStyle style;
    text::GameFont* face = font_for(font, style);
    if (!face) {
        debug_text(renderer, x, y, text, color, align);
        return;
    }
    style.scale = scale;
    // Multiplied, not assigned, so that the scale found with the font is kept. The placement's
    // units turn layout size into screen pixels.
    style.scale_x *= place_.unit_x() * stretch_x;
    style.scale_y *= place_.unit_y();
    style.color = color;
    style.halign = align;
    style.valign = valign_;
    style.spacing = spacing;
    // The box comes from the finished style, so it matches the text as drawn; the drop shadow is
    // not part of it.
    if (measuring_) {
        const text::TextBox box =
            game ? face->box_game(x, y, text, style) : face->box(x, y, text, style);
        record({box.x, box.y, box.width, box.height});
        return;
    }
    if (!plain) {
        // A drop shadow one texel down and to the right.
        text::TextStyle shadow = style;
        // The shadow fades with its text at three quarters of the alpha: 255 gives 191.
        shadow.color = {0, 0, 0, static_cast<std::uint8_t>(color.a * 3 / 4)};
        const float dx = style.scale * style.scale_x;
        const float dy = style.scale * style.scale_y;
        game ? face->draw_game(x + dx, y + dy, text, shadow)
             : face->draw(x + dx, y + dy, text, shadow);
    }
    game ? face->draw_game(x, y, text, style) : face->draw(x, y, text, style);
}

void HudPen::text(SDL_Renderer* renderer, float x, float y, std::string_view text,
                  std::string_view font, float scale, Color color, text::HAlign align, bool plain) {
    draw_text(renderer, x, y, text, false, font, scale, color, align, plain);
}

void HudPen::game_text(SDL_Renderer* renderer, float x, float y, std::string_view text,
                       std::string_view font, float scale, Color color, text::HAlign align,
                       bool plain) {
    draw_text(renderer, x, y, text, true, font, scale, color, align, plain);
}

// Leaves out the placement's units, so the result is in layout units and can be added to a row's x
// before conversion. The scale found with the font is kept in the style that is measured.
float HudPen::width_of(std::string_view text, bool game, std::string_view font, float scale,
                       float spacing) {
    text::TextStyle style;
    text::GameFont* face = font_for(font, style);
    if (!face) {
        return kDebugGlyph * static_cast<float>(text.size()) * scale;
    }
    style.scale = scale;
    style.spacing = spacing;
    return game ? face->measure_game(text, style).width : face->measure(text, style).width;
}

float HudPen::line_height(std::string_view font) {
    text::TextStyle style;
    const text::GameFont* face = font_for(font, style);
    return face ? face->latin().line_height * style.scale_y : kDebugGlyph;
}

float HudPen::text_width(std::string_view text, std::string_view font, float scale) {
    return width_of(text, false, font, scale);
}

float HudPen::game_text_width(std::string_view text, std::string_view font, float scale) {
    return width_of(text, true, font, scale);
}

void HudPen::blit(SDL_Renderer* renderer, SDL_Texture* texture, const SDL_FRect& rect) {
    // Comes before the texture test, so a picture without a texture still counts in a measure.
    if (measuring_) {
        record(rect);
        return;
    }
    if (texture) {
        SDL_RenderTexture(renderer, texture, nullptr, &rect);
    }
}

void HudPen::glyph_run(SDL_Renderer* renderer, float x, float y,
                       std::span<const std::pair<std::string_view, Color>> run,
                       std::string_view font) {
    float pen = x;
    for (const auto& [piece, color] : run) {
        // The pen advances in layout units and each piece is converted afresh; adding the width to
        // a screen point would mix units.
        const SDL_FPoint at = place_.point(pen, y);
        text(renderer, at.x, at.y, piece, font, 1, color, text::HAlign::left, true);
        pen += text_width(piece, font, 1);
    }
}

void HudPen::polygon_strip(SDL_Renderer* renderer, std::initializer_list<SDL_FPoint> points,
                           SDL_Color color) {
    // Strips are not recorded, so panels add nothing to the area a group is found to cover.
    if (measuring_) {
        return;
    }
    const SDL_FColor shade = float_color(color);
    const SDL_FPoint* corners = points.begin();
    strip_.clear();
    // Neighbouring triangles share two points: 4 points give 0-1-2 and 1-2-3, and 8 give six
    // triangles. Writing the test as `k + 2 < size` keeps the unsigned count from wrapping when
    // there are fewer than 3 points.
    for (std::size_t k = 0; k + 2 < points.size(); ++k) {
        for (std::size_t i = k; i < k + 3; ++i) {
            strip_.push_back({place_.point(corners[i].x, corners[i].y), shade, {0, 0}});
        }
    }
    SDL_RenderGeometry(renderer, nullptr, strip_.data(), static_cast<int>(strip_.size()), nullptr,
                       0);
}

void HudPen::draw_panel(SDL_Renderer* renderer, float x, float y, float w, float h) {
    const float c = kPanelCut;
    // The points run in left and right pairs from top to bottom, the order a strip needs to fill
    // the shape. With a cut of 3 at each corner, a panel has to be at least 6 wide and 6 high or
    // its edges cross.
    polygon_strip(renderer,
                  {{x + c, y},
                   {x + w - c, y},
                   {x, y + c},
                   {x + w, y + c},
                   {x, y + h - c},
                   {x + w, y + h - c},
                   {x + c, y + h},
                   {x + w - c, y + h}},
                  {kPanelBlack.r, kPanelBlack.g, kPanelBlack.b, kPanelBlack.a});
}

}  // namespace trov::race
