#pragma once

namespace trov::menu::flow {

/// A cursor on icons laid out row by row, of which a few rows show at a time.
struct IconGrid {
    int columns = 4;
    int visible_rows = 3;

    /// The entry that one step leads to, or the cursor itself when the step would leave the grid.
    /// A step down onto a shorter last row lands on its last entry.
    int step(int cursor, int count, int dx, int dy) const;

    /// The first row to show, moved as little as keeps the cursor's row in view.
    int follow(int cursor, int scroll) const;
};

}  // namespace trov::menu::flow
