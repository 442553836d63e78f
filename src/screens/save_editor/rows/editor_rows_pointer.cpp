/*
 * Maps pointer positions to rows and turns presses, drags and taps into the rows' callbacks, and
 * keeps the scroll position in step. Row positions are summed from the heights in the layout, so
 * drawing and hit tests must use the same layout. A press records its row and only a slider reacts
 * at once; the other kinds wait for the tap.
 */
#include <algorithm>

#include "screens/save_editor/rows/editor_rows.h"

namespace trov::save_editor {
namespace {

/// A press this far left of the value column still counts as on it.
constexpr float kValueReach = 12;

// Skips an empty callback and calls a copy of the others, since the call may rebuild the list and
// destroy the row that owns the original.
template <typename Callback, typename... Arguments>
void run(const Callback& callback, Arguments... arguments) {
    if (callback) {
        const Callback copy = callback;
        copy(arguments...);
    }
}

}  // namespace

// A count beyond the list gives the full height. With touch sizes, a heading and one row make 26 +
// 32 = 58.
float EditorRows::row_top(const EditorLayout& layout, int n) const {
    float top = 0;
    const int end = std::min(n, static_cast<int>(rows.size()));
    for (int i = 0; i < end; ++i) {
        top += layout.height_of(rows[static_cast<std::size_t>(i)].kind);
    }
    return top;
}

float EditorRows::total_height(const EditorLayout& layout) const {
    return row_top(layout, static_cast<int>(rows.size()));
}

int EditorRows::row_at(const EditorLayout& layout, float y) const {
    // Passing the list's own left edge leaves only y to decide, so a row hidden by scrolling
    // cannot be hit.
    if (!layout.list_rect.contains(layout.list_rect.x, y)) {
        return -1;
    }
    float top = layout.list_rect.y - scroll;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const float h = layout.height_of(rows[i].kind);
        if (y >= top && y < top + h) {
            return static_cast<int>(i);
        }
        top += h;
    }
    return -1;
}

void EditorRows::follow_selection(const EditorLayout& layout) {
    if (selected < 0 || selected >= static_cast<int>(rows.size())) {
        return;
    }
    float top = row_top(layout, selected);
    if (selected > 0 && rows[static_cast<std::size_t>(selected - 1)].kind == Row::Kind::heading) {
        top = row_top(layout, selected - 1);
    }
    if (top < scroll) {
        scroll = top;
    }
    // Checked after the top, so the end of the selected row wins if both do not fit. With 18-unit
    // rows and a list 294 high, row 20 ends at 378 and scrolls to 84.
    const float bottom = row_top(layout, selected + 1);
    if (bottom > scroll + layout.list_rect.h) {
        scroll = bottom - layout.list_rect.h;
    }
}

void EditorRows::clamp_scroll(const EditorLayout& layout, bool tab_focus) {
    // Zero when the rows fit the list, which then cannot scroll.
    const float most = std::max(total_height(layout) - layout.list_rect.h, 0.0f);
    scroll = tab_focus ? 0.0f : std::clamp(scroll, 0.0f, most);
}

bool EditorRows::press_row(const EditorLayout& layout, float x, float y) {
    const int index = row_at(layout, y);
    if (index < 0 || !rows[static_cast<std::size_t>(index)].selectable()) {
        return false;
    }
    pressed_row = index;
    const Row& row = rows[static_cast<std::size_t>(index)];
    if (row.kind != Row::Kind::slider || !row.enabled || !row.drag ||
        x < layout.value_x - kValueReach) {
        return false;
    }
    selected = index;
    drag_row = index;
    // A point 108 units into a slider 216 wide gives 0.5. The reach left of the column gives a
    // negative position, which slider_at turns into 0.
    run(row.drag, (x - layout.value_x) / layout.slider_width);
    return true;
}

bool EditorRows::drag_to(const EditorLayout& layout, float x) {
    // The list may have been rebuilt shorter during the drag, so the index is checked on each
    // move.
    if (drag_row < 0 || drag_row >= static_cast<int>(rows.size())) {
        return false;
    }
    run(rows[static_cast<std::size_t>(drag_row)].drag, (x - layout.value_x) / layout.slider_width);
    return true;
}

bool EditorRows::tap_row(const EditorLayout& layout, int index, float x) {
    if (index < 0 || index >= static_cast<int>(rows.size()) ||
        !rows[static_cast<std::size_t>(index)].selectable()) {
        return false;
    }
    selected = index;
    const Row& row = rows[static_cast<std::size_t>(index)];
    // A disabled row can be selected, which lets it take the focus, but its callbacks stay
    // untouched.
    if (!row.enabled) {
        return true;
    }
    const bool value_side = x >= layout.value_x - kValueReach;
    const float edge = layout.touch_sized ? 26.0f : 14.0f;
    switch (row.kind) {
    case Row::Kind::choice:
        if (value_side) {
            // The halves of the value column step back and forward: with the column at 320 and 304
            // wide, the border is x 472.
            run(row.change, x < layout.value_x + layout.value_width / 2 ? -1 : 1);
        }
        break;
    case Row::Kind::slider:
        if (value_side) {
            run(row.drag, (x - layout.value_x) / layout.slider_width);
        }
        break;
    case Row::Kind::number:
        // Only the outer edges step the number. In the same column without touch, x from 308 to
        // below 334 steps down and x from 610 steps up; the rest of the row, label included, opens
        // the number pad.
        if (value_side && row.change && x < layout.value_x + edge) {
            run(row.change, -1);
        } else if (value_side && row.change && x >= layout.value_x + layout.value_width - edge) {
            run(row.change, 1);
        } else {
            run(row.activate);
        }
        break;
    default:
        run(row.activate);
    }
    return true;
}

bool EditorRows::clickable(const EditorLayout& layout, float x, float y) const {
    if (!layout.list_rect.contains(x, y)) {
        return false;
    }
    const int index = row_at(layout, y);
    if (index < 0) {
        return false;
    }
    const Row& row = rows[static_cast<std::size_t>(index)];
    return row.enabled && row.selectable();
}

}  // namespace trov::save_editor
