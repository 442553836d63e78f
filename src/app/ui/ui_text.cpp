/*
 * Draws and measures text after replacing its prompts from one table shared by the process. The
 * aligned and centred variants measure first, then pass the original content on to text_big, which
 * picks face and size by scale and falls back to SDL's debug font when the loaded fonts cannot
 * draw. Measuring and drawing reuse one expanded string per thread, so code that needs it across
 * another text call must hold a copy.
 */
#include <algorithm>
#include <cmath>

#include "app/ui/font/font_renderer.h"
#include "app/ui/prompts/prompt_table.h"
#include "app/ui/sdl_color.h"
#include "app/ui/ui.h"
#include "core/text/utf8.h"

namespace trov {
namespace {

constexpr float kBodySize = 11;
constexpr float kLineHeight = 8;
constexpr float kDebugGlyphWidth = 8;
constexpr float kMonoCell = 7;

PromptTable& current_prompts() {
    static PromptTable table = PromptTable::names();
    return table;
}

/// Room for the longest line a screen is expected to show, taken once a thread.
constexpr std::size_t kShownRoom = 512;

/// The text with its prompts in place, in room reused from one text to the next: valid until the
/// next call on the same thread.
const std::string& shown_text(std::string_view content) {
    thread_local std::string shown = [] {
        std::string room;
        room.reserve(kShownRoom);
        return room;
    }();
    current_prompts().expand(content, shown);
    return shown;
}

struct TextStyle {
    FontFace face;
    float size;
};

/// Large text has capitals seven units tall for each step of scale.
TextStyle style_for(int scale) {
    if (scale <= 1) {
        return {FontFace::body, kBodySize};
    }
    // The size is worked back from the font: with capitals 0.7 high at size 1, scale 2 needs 14 /
    // 0.7 = 20. The bound of 0.1 prevents a division by zero for a face that reports no height.
    return {FontFace::title, 7 * scale / std::max(ui_font::cap_height(FontFace::title, 1), 0.1f)};
}

void draw_debug_text(SDL_Renderer* renderer, float x, float y, const std::string& text, int scale,
                     Color color) {
    SDL_FPoint old{1, 1};
    SDL_GetRenderScale(renderer, &old.x, &old.y);
    // The added scale multiplies positions as well as glyphs, so x and y are divided by it below.
    // The old scale is put back for whatever is drawn next.
    SDL_SetRenderScale(renderer, old.x * scale, old.y * scale);
    set_draw_color(renderer, color);
    SDL_RenderDebugText(renderer, x / scale, y / scale, text.c_str());
    SDL_SetRenderScale(renderer, old.x, old.y);
}

}  // namespace

void Ui::set_prompts(const PromptTable& table) {
    // Unless both fonts are there, the table in use stays as it is.
    if (ui_font::available() && ui_font::prompts_available()) {
        current_prompts() = table;
    }
}

bool Ui::prompts_keyboard() {
    return current_prompts().keyboard;
}

std::string Ui::expand_prompts(std::string_view content) {
    return current_prompts().expand(content);
}

float Ui::text_width(std::string_view content, int scale) {
    const std::string& shown = shown_text(content);
    if (!ui_font::available()) {
        return shown.size() * std::max(scale, 1) * kDebugGlyphWidth;
    }
    const auto [face, size] = style_for(scale);
    return ui_font::width(face, size, shown);
}

void Ui::text_big(float x, float y, std::string_view content, int scale, Color color) {
    // Must come before the fallback below, which divides by the scale.
    scale = std::max(scale, 1);
    const std::string& shown = shown_text(content);
    const auto [face, size] = style_for(scale);
    // Centres the capitals in a line of 8 units per step: at scale 2 they take 14 of 16, which
    // puts the baseline 15 below y.
    const float baseline = y + (ui_font::cap_height(face, size) + kLineHeight * scale) / 2;
    if (!fonts || !fonts->draw(face, size, x, baseline, shown, to_sdl(color))) {
        draw_debug_text(renderer, x, y, shown, scale, color);
    }
}

void Ui::prepare_text(int scale) {
    // Clamps as text_big does, so that the face and size prepared are those it will draw with.
    const auto [face, size] = style_for(std::max(scale, 1));
    if (fonts) {
        fonts->prepare(face, size);
    }
}

void Ui::text(float x, float y, std::string_view content, Color color) {
    text_big(x, y, content, 1, color);
}

void Ui::text_mono(float x, float y, std::string_view content, Color color) {
    if (!fonts) {
        text(x, y, content, color);
        return;
    }
    // Needs its own copy, because text_width and text refill the shared string on each pass of the
    // loop.
    const std::string shown = expand_prompts(content);
    for (std::string_view rest = shown; !rest.empty(); x += kMonoCell) {
        const std::string_view character = utf8::prefix(rest, 1);
        if (character != " ") {
            // Centres the glyph in its cell: one 4 wide is moved by 1.5, rounded to 2. A glyph
            // wider than 7 gets a negative shift and sticks out on both sides.
            text(x + std::round((kMonoCell - text_width(character)) / 2), y, character, color);
        }
        rest.remove_prefix(character.size());
    }
}

void Ui::text_right(float x, float y, std::string_view content, Color color) {
    text(x - text_width(content), y, content, color);
}

void Ui::text_center(float y, std::string_view content, Color color) {
    text_center_in(0, width, y, content, color);
}

void Ui::text_center_in(float x, float w, float y, std::string_view content, Color color) {
    // Rounds the start down to a whole unit: a text 33 wide in 100 starts at 33, not 33.5.
    text(std::floor(x + (w - text_width(content)) / 2), y, content, color);
}

}  // namespace trov
