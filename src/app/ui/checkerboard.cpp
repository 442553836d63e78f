/*
 * Fills the area row by row with squares whose shade follows from whether row plus column is even;
 * an empty area draws nothing.
 */
#include "app/ui/checkerboard.h"

#include <algorithm>

#include "app/ui/ui.h"

namespace trov {
namespace {

constexpr float kCell = 8;
constexpr Color kDark{44, 44, 50};
constexpr Color kLight{60, 60, 66};

}  // namespace

void draw_checkerboard(Ui& ui, const UiRect& area) {
    int row = 0;
    for (float y = 0; y < area.h; y += kCell, ++row) {
        int column = 0;
        for (float x = 0; x < area.w; x += kCell, ++column) {
            const bool dark = (row + column) % 2 == 0;
            // Squares at the far edges are cut to fit: in a width of 20 the third is 4 wide.
            ui.fill(area.x + x, area.y + y, std::min(kCell, area.w - x),
                    std::min(kCell, area.h - y), dark ? kDark : kLight);
        }
    }
}

}  // namespace trov
