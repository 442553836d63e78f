/*
 * Draws a song's title and optional second line centred in a rounded box, with skip prompts and
 * icons at both ends when hints are on. `draw_song` measures the texts first, derives the box from
 * them, and then places everything inwards from its edges. Nothing is kept between calls, so the
 * layout follows the current text and screen size each time.
 */
#include "race/screen/menus/song_box.h"

#include <SDL3/SDL_render.h>

#include <algorithm>
#include <array>
#include <cmath>

#include "app/ui/colors.h"

namespace trov::race_screen {
namespace {

constexpr Color kBox{12, 14, 20, 215};
constexpr Color kOutline{255, 255, 255, 40};
constexpr Color kKey = colors::kAccent;
constexpr Color kHint = colors::kDim;
constexpr Color kTitle = colors::kText;
constexpr Color kIcon = colors::kText;

void triangle(Ui& ui, SDL_FPoint a, SDL_FPoint b, SDL_FPoint c) {
    // SDL's vertex colours run from 0 to 1, so the byte channels are divided by 255. There is no
    // texture, which is why the texture coordinates stay empty.
    const SDL_FColor color{kIcon.r / 255.0f, kIcon.g / 255.0f, kIcon.b / 255.0f, 1.0f};
    const std::array<SDL_Vertex, 3> corners{SDL_Vertex{a, color, {}}, SDL_Vertex{b, color, {}},
                                            SDL_Vertex{c, color, {}}};
    SDL_RenderGeometry(ui.renderer, nullptr, corners.data(), 3, nullptr, 0);
}

/// Mirrors a point about x for a skip back.
float side(float x, float at, bool forward) {
    return forward ? at : 2 * x - at;
}

/// A line centred in its column, cut short (in a new string) only when it does not fit.
void centred_line(Ui& ui, float x, float w, float y, std::string_view line, Color color) {
    if (Ui::text_width(line) <= w) {
        ui.text_center_in(x, w, y, line, color);
    } else {
        ui.text_center_in(x, w, y, Ui::elide(line, w), color);
    }
}

}  // namespace

void skip_icon(Ui& ui, float x, float y, bool forward) {
    // The mark is two triangles of 4.4 and a bar of 1.28, 10.08 wide in all; starting half of
    // that, 5.04, before x centres it.
    const float a = x - 5.04f;
    const float b = a + 4.4f;
    triangle(ui, {side(x, a, forward), y - 4}, {side(x, a, forward), y + 4},
             {side(x, b, forward), y});
    triangle(ui, {side(x, b, forward), y - 4}, {side(x, b, forward), y + 4},
             {side(x, b + 4.4f, forward), y});
    const float bar = a + 8.8f;
    // `fill` takes a left edge, so the mirrored bar starts at the mirror of its right edge, hence
    // the extra 1.28. For x = 100 the bar starts at 103.76 forward and at 94.96 back.
    ui.fill(forward ? bar : 2 * x - bar - 1.28f, y - 4, 1.28f, 8, kIcon);
}

std::optional<UiRect> draw_song(Ui& ui, const SongLines& song, bool hints, float min_y) {
    const std::string back = Ui::expand_prompts("{L1}");
    const std::string next = Ui::expand_prompts("{R1}");
    // Both side columns get the width of the wider hint, which keeps the song text centred in the
    // box although the two hints differ in length.
    const float d = hints ? std::ceil(std::max(Ui::text_width(back + "  Previous"),
                                               Ui::text_width("Next  " + next))) +
                                22
                          : 0;
    const float h = song.second.empty() ? 22 : 32;
    const float text_w =
        std::ceil(std::max(Ui::text_width(song.title), Ui::text_width(song.second)));
    // Grows with the text from a minimum of 300 or 160, up to the screen width less 12 on each
    // side. With hints, d = 80 and text 200 wide, it is 160 + 200 + 32 = 392.
    const float wb =
        std::min(std::max(hints ? 300.0f : 160.0f, 2 * d + text_w + 32), ui.width - 24);
    const float x = std::floor((ui.width - wb) / 2);
    // `min_y` can push the box down from its usual place, but the outer `min` has the last word
    // and keeps it 4 above the bottom edge. At height 360 with hints and h = 32, the usual 208
    // becomes 250 for a `min_y` of 250, and never exceeds 324.
    const float y = std::floor(
        std::min(ui.height - h - 4, std::max((hints ? 0.58f : 0.2f) * ui.height, min_y)));
    ui.fill_round(x, y, wb, h, 6, kBox);
    ui.frame_round(x, y, wb, h, 6, 1, kOutline);
    const float cy = y + h / 2;
    const float ty = std::floor(cy - 4);
    if (hints) {
        const float back_w = Ui::text_width(back);
        ui.text(x + 10, ty, back, kKey);
        const float back_icon = x + 10 + back_w + 12;
        skip_icon(ui, back_icon, cy, false);
        ui.text(back_icon + 10, ty, "Previous", kHint);
        // The right side is laid out from its edge inwards with the same gaps as the left, so the
        // two icons stay clear of prompts of any width.
        const float right = x + wb - 10;
        ui.text_right(right, ty, next, kKey);
        const float next_icon = right - Ui::text_width(next) - 12;
        skip_icon(ui, next_icon, cy, true);
        ui.text_right(next_icon - 10, ty, "Next", kHint);
    }
    const float column_x = x + d + 8;
    const float column_w = wb - 2 * d - 16;
    if (song.second.empty()) {
        ui.text_center_in(column_x, column_w, ty, song.title, kTitle);
    } else {
        centred_line(ui, column_x, column_w, y + 5, song.title, kTitle);
        centred_line(ui, column_x, column_w, y + 18, song.second, kHint);
    }
    if (!hints) {
        return std::nullopt;
    }
    return UiRect{x, y, wb, h};
}

}  // namespace trov::race_screen
