/*
 * Moves a cursor over a grid of icons and keeps its row in view.
 */
#include "menu/flow/panels/icon_grid.h"

#include <algorithm>

namespace trov::menu::flow {

int IconGrid::step(int cursor, int count, int dx, int dy) const {
    const int column = cursor % columns + dx;
    const int row = cursor / columns + dy;
    // Rounds up: 10 icons in 4 columns make 3 rows.
    const int rows = (count + columns - 1) / columns;
    if (column < 0 || column >= columns || row < 0 || row >= rows) {
        return cursor;
    }
    // With those 10 icons, stepping down from 7 gives 11, cut to 9.
    return std::min(count - 1, columns * row + column);
}

int IconGrid::follow(int cursor, int scroll) const {
    const int row = cursor / columns;
    if (row < scroll) {
        return row;
    }
    return row >= scroll + visible_rows ? row - (visible_rows - 1) : scroll;
}

}  // namespace trov::menu::flow
