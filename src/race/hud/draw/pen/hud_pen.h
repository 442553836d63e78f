#pragma once

#include <SDL3/SDL_pixels.h>
#include <SDL3/SDL_rect.h>
#include <SDL3/SDL_render.h>

#include <functional>
#include <initializer_list>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/color/color.h"
#include "race/hud/draw/pen/hud_pictures.h"
#include "race/hud/draw/pen/hud_placement.h"

struct SDL_Renderer;
struct SDL_Texture;

namespace trov::race {

/// Draws the HUD's texts, pictures and shapes at the placement of the draw call, from the
/// pictures and fonts it is handed. While it measures it draws nothing and notes the screen
/// rectangles it would have covered, so that a group can be moved clear of the touch controls.
/// Owned by `Hud` and shared by its elements; main thread only.
class HudPen {
public:
    explicit HudPen(HudPictures& pictures) : pictures_(pictures) {}

    HudPlacement& place() { return place_; }
    const HudPlacement& place() const { return place_; }
    /// Null when absent or without a texture.
    const HudPictures::Image* image(std::string_view name) const { return pictures_.image(name); }
    const HudPictures& pictures() const { return pictures_; }
    text::GameFonts& fonts() { return pictures_.fonts(); }
    bool fonts_loaded() const { return pictures_.fonts_loaded(); }

    /// How texts stand on the point they are drawn at: on their baseline, unless a drawing says
    /// they hang from it by their top.
    void set_valign(text::VAlign valign) { valign_ = valign; }

    // Points are screen pixels; the text's scale follows the placement.
    void draw_text(SDL_Renderer* renderer, float x, float y, std::string_view text, bool game,
                   std::string_view font, float scale, Color color, text::HAlign align, bool plain,
                   float spacing = 0, float stretch_x = 1);
    void text(SDL_Renderer* renderer, float x, float y, std::string_view text,
              std::string_view font, float scale, Color color, text::HAlign align, bool plain);
    void game_text(SDL_Renderer* renderer, float x, float y, std::string_view text,
                   std::string_view font, float scale, Color color, text::HAlign align, bool plain);
    /// In layout units: the font's texels at `scale`, or 8 a byte without fonts.
    float width_of(std::string_view text, bool game, std::string_view font, float scale,
                   float spacing = 0);
    float text_width(std::string_view text, std::string_view font, float scale);
    float game_text_width(std::string_view text, std::string_view font, float scale);
    /// In layout units at scale 1: the font's line height, or 8 without fonts.
    float line_height(std::string_view font);

    void blit(SDL_Renderer* renderer, SDL_Texture* texture, const SDL_FRect& rect);
    /// Strings in one font, each in its colour, left to right from a layout point.
    void glyph_run(SDL_Renderer* renderer, float x, float y,
                   std::span<const std::pair<std::string_view, Color>> run, std::string_view font);
    /// Every three consecutive layout points make one triangle.
    void polygon_strip(SDL_Renderer* renderer, std::initializer_list<SDL_FPoint> points,
                       SDL_Color color);
    /// A layout rectangle with its corners cut, in the panel black.
    void draw_panel(SDL_Renderer* renderer, float x, float y, float w, float h);

    /// Runs `draw` with nothing drawn and returns the screen rectangles it would have covered, in
    /// room the pen keeps: valid until the next measure.
    template <class Draw>
    const std::vector<SDL_FRect>& measure(Draw&& draw) {
        const bool was_measuring = measuring_;
        const std::size_t outer = measured_.size();
        measuring_ = true;
        draw();
        measuring_ = was_measuring;
        found_.assign(measured_.begin() + static_cast<std::ptrdiff_t>(outer), measured_.end());
        measured_.resize(outer);
        return found_;
    }
    bool measuring() const { return measuring_; }
    /// Notes a rectangle that a drawing of its own covers while measuring.
    void record(const SDL_FRect& rect);

private:
    text::GameFont* font_for(std::string_view font, text::TextStyle& style);
    void debug_text(SDL_Renderer* renderer, float x, float y, std::string_view text, Color color,
                    text::HAlign align);

    HudPictures& pictures_;
    HudPlacement place_;
    text::VAlign valign_ = text::VAlign::baseline;
    bool measuring_ = false;
    std::vector<SDL_FRect> measured_;  ///< The rectangles of every measure in hand, outer first.
    std::vector<SDL_FRect> found_;     ///< The last measure's.
    /// The triangles of the last strip, whose room is reused from frame to frame.
    std::vector<SDL_Vertex> strip_;
};

}  // namespace trov::race
