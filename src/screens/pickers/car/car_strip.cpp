/*
 * Draws a sliding strip of one group's cars and registers what can be tapped on it. Each draw
 * moves the stored x_ part of the way to the place target() gives for the current position, so the
 * strip glides over successive frames. Cells that reach into the window are drawn under a clip
 * rectangle, and the arrows after it is lifted. The caller chooses the hit kinds; a cell's value
 * is its position in the group, an arrow's is -1 or 1.
 */
#include "screens/pickers/car/car_strip.h"

#include <SDL3/SDL_render.h>

#include <algorithm>

#include "app/ui/input/hit_list.h"
#include "app/ui/ui.h"
#include "app/ui/widgets.h"
#include "screens/pickers/car/car_picker_colors.h"
#include "screens/pickers/picker_art.h"
#include "screens/pickers/picker_car.h"
#include "screens/pickers/picker_text.h"

namespace trov {
namespace {

using namespace car_picker_colors;

constexpr float kCellStep = 55;
constexpr float kCellWidth = 51;
constexpr float kStripLeft = 20;
constexpr float kStripRight = 620;
constexpr float kScreenMiddle = 320;
constexpr float kStripRoom = 600;
// Share of the remaining distance covered per draw: 100 away becomes 70, then 49.
constexpr float kFollow = 0.3f;
constexpr int kPulseFrames = 12;

}  // namespace

// Gives the left edge of the first cell. Five cars are 271 wide and sit centred at 184.5. Twenty
// are 1096 wide, so the current car is centred, but the edge stays between -476 and 20 and no gap
// opens at either end.
float CarStrip::target(int cars, int pos) {
    const float width = static_cast<float>(cars) * kCellStep - 4;
    if (width <= kStripRoom) {
        return kScreenMiddle - width / 2;
    }
    const float centred = kScreenMiddle - (static_cast<float>(pos) * kCellStep + 25.5f);
    return std::clamp(centred, kStripRight - width, kStripLeft);
}

void CarStrip::draw(App& app, Ui& ui, PickerArt& art, HitList& hits, const PointerInput& pointer,
                    const View& view) {
    const int count = static_cast<int>(view.group.size());
    x_ += (target(count, view.pos) - x_) * kFollow;
    ui.fill(0, 267, 640, 37, with_alpha({0, 0, 0}, 150));
    const SDL_Rect clip{20, 268, 600, 35};
    SDL_SetRenderClipRect(ui.renderer, &clip);
    for (int i = 0; i < count; ++i) {
        const float x = x_ + kCellStep * static_cast<float>(i);
        if (x <= kStripRight && x + kCellWidth >= kStripLeft) {
            draw_cell(app, ui, art, hits, pointer, view, i, x);
        }
    }
    // Lifted before the arrows, which lie outside the clipped window.
    SDL_SetRenderClipRect(ui.renderer, nullptr);
    if (view.pos > 0) {
        ui.text(6, 281, "<", kAmber);
        hits.add({0, 268, 20, 35}, view.arrow_kind, -1);
    }
    if (view.pos + 1 < count) {
        ui.text_right(634, 281, ">", kAmber);
        hits.add({620, 268, 20, 35}, view.arrow_kind, 1);
    }
}

void CarStrip::draw_cell(App& app, Ui& ui, PickerArt& art, HitList& hits,
                         const PointerInput& pointer, const View& view, int position,
                         float x) const {
    const int index = view.group[static_cast<std::size_t>(position)];
    const PickerCar& car = view.cars[static_cast<std::size_t>(index)];
    const bool current = position == view.pos;
    // Falls from 1 to about 0.54 over twelve frames and starts again, so the current car's
    // brightness runs from 1 down to about 0.82.
    const float pulse = 1 - static_cast<float>(view.frames % kPulseFrames) / 24;
    const float brightness = current ? 0.6f + 0.4f * pulse : 0.7f;
    const SDL_FRect icon{x, 272, kCellWidth, 27};
    if (!art.car_icon(app, car_icon_name(car), icon, 1, brightness) &&
        !art.car_icon(app, car.id, icon, 1, brightness)) {
        ui.fill_round(x, 272, kCellWidth, 27, 3, kEmptyIcon);
        ui.text_center_in(x, kCellWidth, 281, Ui::clip(shown_car_name(car.name), 47),
                          current ? kAmber : kGrey);
    }
    // Cuts the tap area to the window, so a half-hidden cell does not reach under an arrow: at x
    // -10 it covers 20 to 41.
    const float left = std::max(x, kStripLeft);
    const UiRect cell{left, 270, std::min(x + kCellWidth, kStripRight) - left, 31};
    if (current) {
        ui.frame_round(x - 2, 270, 55, 31, 3, 1, kAmber);
    } else if (cell.w > 0 && hovering(pointer, cell)) {
        ui.frame_round(x - 2, 270, 55, 31, 3, 1, kHover);
    }
    if (cell.w > 0) {
        hits.add(cell, view.cell_kind, position);
    }
}

}  // namespace trov
