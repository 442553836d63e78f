/*
 * Draws the records page and the option list, scaling 640 by 448 page units to a screen rectangle.
 * RecordsPanel::load() sets up the scene and its renderer; draw() paints that page first when
 * there is one, then writes the entries over it through PageWriter. The option list needs no
 * loaded page and builds its look from filled bars and text.
 */
#include "race/screen/results/records/records_panel.h"

#include <SDL3/SDL_render.h>

#include <cmath>
#include <cstdio>

#include "core/log/log.h"
#include "menu/files/career_page_names.h"
#include "menu/pages/text_drawers.h"
#include "text/game_fonts.h"

namespace trov::race_screen {
namespace {

constexpr float kPageWidth = 640;
constexpr float kPageHeight = 448;
constexpr Color kAmber{255, 200, 0, 255};
// The records list sits under the page's own heading and column titles.
constexpr float kTitleY = 20;
constexpr float kFirstEntryY = 130;
// The twelfth entry lands at 130 + 22 * 11 = 372, so a full list stays inside the page's height of
// 448.
constexpr float kEntryPitch = 22;
constexpr Color kPlain{204, 204, 204, 255};
constexpr Color kQuiet{140, 140, 140, 255};

/// Writes in the page of a rectangle.
class PageWriter {
public:
    PageWriter(text::GameFonts& fonts, const SDL_FRect& rect) : fonts_(fonts), rect_(rect) {}

    // `x` and `y` are page units, with `y` at the middle of the line: in a rectangle 1280 wide, x
    // 320 lands 640 from its left edge. `game` selects the drawing call for text in the game's own
    // encoding.
    void write(const char* font, float x, float y, std::string_view words, float scale, Color color,
               text::HAlign halign, bool game = false) const {
        text::TextStyle style;
        text::GameFont* face = fonts_.resolve(font, style);
        if (face == nullptr) {
            return;
        }
        // The scale multiplies what the style holds after resolve() instead of replacing it. Width
        // and height scale apart, so text stretches with the rectangle.
        style.scale_x *= scale * rect_.w / kPageWidth;
        style.scale_y *= scale * rect_.h / kPageHeight;
        style.color = color;
        style.halign = halign;
        style.valign = text::VAlign::middle;
        const float sx = rect_.x + x * rect_.w / kPageWidth;
        const float sy = rect_.y + y * rect_.h / kPageHeight;
        game ? face->draw_game(sx, sy, words, style) : face->draw(sx, sy, words, style);
    }

    // Sets no blend mode, so a caller that wants a translucent box must set it first.
    void fill(SDL_Renderer* renderer, float x, float y, float w, float h, Color color) const {
        SDL_SetRenderDrawColor(renderer, color.r, color.g, color.b, color.a);
        const SDL_FRect box{rect_.x + x * rect_.w / kPageWidth, rect_.y + y * rect_.h / kPageHeight,
                            w * rect_.w / kPageWidth, h * rect_.h / kPageHeight};
        SDL_RenderFillRect(renderer, &box);
    }

private:
    text::GameFonts& fonts_;
    SDL_FRect rect_;
};

// Falls back to the first page when none has the name.
int page_named(const menu::MenuScene& scene, const std::string& name) {
    for (std::size_t i = 0; i < scene.pmb.pages.size(); ++i) {
        if (scene.pmb.pages[i].name == name) {
            return static_cast<int>(i);
        }
    }
    return 0;
}

}  // namespace

bool RecordsPanel::load(const Vfs& vfs, SDL_Renderer* renderer, const std::string& folder) {
    try {
        scene_ = menu::MenuScene::load(vfs, "menu/" + folder + "/records1.pmb");
        renderer_ = std::make_unique<menu::MenuRenderer>(renderer);
        // The renderer gets the address of the scene held in `scene_`, so that scene must stay in
        // place while the renderer uses it.
        renderer_->set_scene(&*scene_);
        page_ = page_named(*scene_, menu::page::kFreeRunRecords);
        // A new renderer has no text drawer yet; this makes the next draw() give it one.
        fonts_set_ = false;
        return true;
    } catch (const std::exception& error) {
        log_message(LogLevel::warning, "Records: %s", error.what());
        // The renderer lets go of the scene before the scene is destroyed. There is no renderer
        // yet when the first load fails on the scene itself.
        if (renderer_) {
            renderer_->set_scene(nullptr);
        }
        scene_.reset();
        return false;
    }
}

std::string record_time_text(double seconds) {
    // Rounding comes before the split, so 59.9996 gives 1'00.000 and not sixty seconds; 83.4567
    // gives 1'23.457.
    const long long ms = std::llround(seconds * 1000);
    char text[32];
    std::snprintf(text, sizeof text, "%lld'%02lld.%03lld", ms / 60000, ms / 1000 % 60, ms % 1000);
    return text;
}

void RecordsPanel::draw(text::GameFonts& fonts, const std::vector<RecordEntry>& entries,
                        const std::vector<std::string>& names, const std::string& title,
                        const SDL_FRect& rect) {
    if (scene_ && renderer_) {
        // Tried on each draw until the fonts are loaded, then done once for this renderer.
        if (!fonts_set_ && fonts.loaded()) {
            renderer_->set_text_drawer(menu::make_game_font_drawer(fonts));
            fonts_set_ = true;
        }
        renderer_->draw(page_, {}, {.images = true, .text = true}, rect);
    }
    const PageWriter page(fonts, rect);
    page.write("sw_16#1", 320, kTitleY, title, 0.6f, kAmber, text::HAlign::centre);
    if (entries.empty()) {
        page.write("sw_16#1", 320, 200, "No records yet (save a replay after a lap)", 0.8f, kPlain,
                   text::HAlign::centre);
        return;
    }
    for (std::size_t i = 0; i < entries.size(); ++i) {
        const float y = kFirstEntryY + kEntryPitch * static_cast<float>(i);
        page.write("sw_16#1", 34, y, std::to_string(i + 1), 0.6f, kPlain, text::HAlign::left);
        // A car's name from the race is game text; without one the replay's own car label is
        // written as ordinary text.
        page.write("sw_16#1", 50, y, i < names.size() ? names[i] : entries[i].car, 0.6f, kPlain,
                   text::HAlign::left, i < names.size());
        page.write("sw_16#1", 470, y, record_time_text(entries[i].best_lap), 0.6f, kPlain,
                   text::HAlign::left);
        page.write("sw_16#1", 590, y, entries[i].date, 0.6f, kQuiet, text::HAlign::centre);
    }
}

void draw_option_list(SDL_Renderer* renderer, text::GameFonts& fonts, const std::string& title,
                      const std::vector<std::pair<std::string, std::string>>& rows, int selected,
                      const std::string& help, const SDL_FRect& rect) {
    // The selected bar has an alpha of 70 and shows as a tint only with blending on. The mode
    // stays set on the renderer afterwards.
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
    const PageWriter page(fonts, rect);
    page.fill(renderer, 0, 0, kPageWidth, kPageHeight, {12, 12, 14, 255});
    page.write("sw_20", 320, 40, title, 1.0f, {255, 120, 0, 255}, text::HAlign::centre);
    for (std::size_t i = 0; i < rows.size(); ++i) {
        // Row 2 has its line at 178 and its bar from 164 to 192, the same span that
        // option_list_row() tests.
        const float y = 110 + 34 * static_cast<float>(i);
        // A `selected` outside the rows, such as -1, highlights none.
        const bool chosen = static_cast<int>(i) == selected;
        page.fill(renderer, 120, y - 14, 400, 28,
                  chosen ? Color{255, 120, 0, 70} : Color{40, 40, 46, 255});
        const Color color = chosen ? kAmber : kPlain;
        page.write("sw_16#1", 136, y, rows[i].first, 0.75f, color, text::HAlign::left);
        const std::string value = chosen ? "< " + rows[i].second + " >" : rows[i].second;
        page.write("sw_16#1", 504, y, value, 0.75f, color, text::HAlign::right);
    }
    if (!help.empty()) {
        page.write("sw_16#1", 320, 410, help, 0.55f, kQuiet, text::HAlign::centre);
    }
}

}  // namespace trov::race_screen
