/*
 * Draws a column of paint chips that slides until the highlighted paint rests at a fixed height,
 * followed by that paint's name and place in the list. Each draw moves the stored scroll position
 * closer to the highlight, places the chips relative to it and registers their click targets. The
 * list must not be empty and the highlight must be a valid index, because its entry is read
 * without a check.
 */
#include "screens/pickers/car/paint_column.h"

#include <string>

#include "app/ui/input/hit_list.h"
#include "app/ui/ui.h"
#include "screens/pickers/car/car_picker_colors.h"
#include "screens/pickers/car/paint_info.h"

namespace trov {
namespace {

using namespace car_picker_colors;

// The share of the remaining distance covered per draw, not per second: from 0 toward 10 the
// column passes 3, 5.1 and 6.57.
constexpr float kFollow = 0.3f;

Color paint_colour(std::uint32_t rgb) {
    return {static_cast<std::uint8_t>(rgb), static_cast<std::uint8_t>(rgb >> 8),
            static_cast<std::uint8_t>(rgb >> 16)};
}

}  // namespace

void PaintColumn::draw(Ui& ui, HitList& hits, int hit_kind, const std::vector<PaintInfo>& list,
                       int highlighted, bool garage, bool focus_elsewhere) {
    scroll_ += (static_cast<float>(highlighted) - scroll_) * kFollow;
    for (int i = 0; i < static_cast<int>(list.size()); ++i) {
        // Rows away from the resting place at y 120, so f = -1 lands at y 100. Rows from -2.5 to
        // 4.5 are drawn, and those outside -1.5 to 3.5 are dimmed to alpha 102.
        const float f = static_cast<float>(i) - scroll_;
        if (f < -2.5f || f > 4.5f) {
            continue;
        }
        const float y = 120 + 20 * f;
        const bool current = i == highlighted;
        if (current) {
            ui.fill_round(24, y - 10, 20, 20, 3, focus_elsewhere ? kHover : kAmber);
        }
        const float chip = current ? 16 : 12;
        const float alpha = f >= -1.5f && f <= 3.5f ? 255 : 102;
        const Color colour = paint_colour(list[static_cast<std::size_t>(i)].rgb);
        // A black square one unit larger on every side serves as the chip's border.
        ui.fill_round(34 - chip / 2 - 1, y - chip / 2 - 1, chip + 2, chip + 2, 2,
                      with_alpha({0, 0, 0}, alpha));
        ui.fill_round(34 - chip / 2, y - chip / 2, chip, chip, 2, with_alpha(colour, alpha));
        if (!garage) {
            hits.add({24, y - 10, 20, 20}, hit_kind, i);
        }
    }
    // Each arrow appears only if there is a paint in its direction, so the index it registers is
    // within the list.
    if (!garage && highlighted > 0) {
        ui.text_center_in(24, 20, 80, "^", kGrey);
        hits.add({24, 76, 20, 14}, hit_kind, highlighted - 1);
    }
    if (!garage && highlighted + 1 < static_cast<int>(list.size())) {
        ui.text_center_in(24, 20, 212, "v", kGrey);
        hits.add({24, 209, 20, 14}, hit_kind, highlighted + 1);
    }
    const PaintInfo& paint = list[static_cast<std::size_t>(highlighted)];
    if (!paint.name.empty()) {
        ui.text(14, 238, Ui::clip(paint.name, 220), kWhite);
    }
    ui.text(14, 250,
            garage ? std::string("the garage car's own paint")
                   : std::to_string(highlighted + 1) + " / " + std::to_string(list.size()),
            kGrey);
}

}  // namespace trov
