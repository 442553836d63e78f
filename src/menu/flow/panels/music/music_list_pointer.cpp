/*
 * Turns pointer positions over the song list into focus changes, choices and scrolling. Both hover
 * and tap ask row_at for a row and column, and row_at leaves the tab row to tab_at, which tests x
 * against the boxes from tab_box. The tap is then passed to a handler chosen by the row and by
 * whether a song is being moved. Heights grow upwards here, so the first song has the highest y.
 * The handlers share focus_, columns_, bar_cursor_ and shuffle_, and append the names of sounds to
 * play.
 */
#include <algorithm>
#include <cmath>

#include "menu/flow/panels/music/music_list_page.h"

namespace trov::menu::flow {
namespace {

constexpr float kTabGap = 12;
constexpr float kWidestTab = 120;

float top_of(const Box& box) {
    return box.y + box.h;
}

// The left edge counts and the right edge does not, so two boxes that touch cannot both claim a
// point.
bool within(float x, float left, float width) {
    return x >= left && x < left + width;
}

int sign(int value) {
    return (value > 0) - (value < 0);
}

}  // namespace

// With k tabs, indexes 0 to k - 1 are the tabs, k is the left mode button and k + 1 the right one.
// The mode buttons are placed from the right edge, and the tabs are centred in what remains.
Box MusicListPage::tab_box(const Box& area, int index) const {
    const int k = static_cast<int>(tabs_.size());
    const float y = top_of(area) - layout_.button_dy - layout_.button_h;
    const float shuffle_x = layout_.row_w - 4 - layout_.button_w;
    if (index == k + 1) {
        return {area.x + shuffle_x, y, layout_.button_w, layout_.button_h};
    }
    if (index == k) {
        return {area.x + shuffle_x - 8 - layout_.button_w, y, layout_.button_w, layout_.button_h};
    }
    // The 32 is a margin of 4 at either end, 8 between the mode buttons and 16 between the tabs'
    // space and the left button.
    const float shared = layout_.row_w - 2 * layout_.button_w - 32;
    // Three tabs in a shared width of 300 get (300 - 24) / 3 = 92. In 500 they would get 158, so
    // they stop at 120 and the group of 384 starts 58 further in. The max keeps the divisor above
    // zero when there are no tabs.
    const float width = std::min((shared - kTabGap * (k - 1)) / std::max(k, 1), kWidestTab);
    const float group = k * width + kTabGap * (k - 1);
    const float x = 4 + (shared - group) / 2 + index * (width + kTabGap);
    return {area.x + x, y, width, layout_.button_h};
}

// Compares x alone, so a point above or below a button but inside the tab row still hits it. A gap
// between boxes gives -1.
int MusicListPage::tab_at(const Box& area, float x) const {
    const int boxes = static_cast<int>(tabs_.size()) + 2;
    for (int i = 0; i < boxes; ++i) {
        const Box box = tab_box(area, i);
        if (within(x, box.x, box.w)) {
            return i;
        }
    }
    return -1;
}

// Answers a song's index, song_count() for the mode row below the songs, kTabRow, or kNoRow. The
// column is -1 wherever the point is on no particular part of the row.
int MusicListPage::row_at(const Box& area, float x, float y, int& column) const {
    column = -1;
    if (!area.contains(x, y)) {
        return kNoRow;
    }
    const float rows_top = top_of(area) - tab_row_height();
    if (has_tab_row() && y > rows_top) {
        column = tab_at(area, x);
        return kTabRow;
    }
    // Depth runs down from the top of the first song, with the scrolled part added. With rows_top
    // 400, scroll_ 50, y 330 and rows 40 high, it is 120, which is row 3.
    const float depth = rows_top - y + scroll_;
    const int n = song_count();
    const int row = static_cast<int>(std::floor(depth / layout_.row_h));
    if (depth >= 0 && row < n) {
        column = x - area.x < layout_.label_dx ? 0 : 1;
        return row;
    }
    if (depth >= n * layout_.row_h && depth < n * layout_.row_h + layout_.tabs_h) {
        if (within(x, area.x + layout_.straight_dx, layout_.button_w)) {
            column = 0;
        } else if (within(x, area.x + layout_.shuffle_dx, layout_.button_w)) {
            column = 1;
        }
        return n;
    }
    return kNoRow;
}

bool MusicListPage::hover(const Box& area, float x, float y, Sounds& sounds) {
    if (!editable_ || !area.contains(x, y)) {
        return false;
    }
    // While a song is being moved, hovering must not shift the focus, since tap_moving uses focus_
    // as the moving song's place. The pointer still counts as used.
    if (moving_) {
        return true;
    }
    int column = -1;
    const int row = row_at(area, x, y, column);
    bool changed = false;
    if (row != kNoRow && row != focus_) {
        focus_row(row, 0);
        changed = true;
    }
    if (row == kTabRow && column >= 0 && column != bar_cursor_) {
        bar_cursor_ = column;
        changed = true;
    } else if (is_song(row) && column != columns_[row]) {
        // The mode row has no such branch: hovering there focuses the row but leaves shuffle_
        // alone until a tap.
        columns_[row] = column;
        changed = true;
    }
    if (changed) {
        sounds.push_back("cursor");
    }
    return true;
}

bool MusicListPage::tap(const Box& area, float x, float y, Sounds& sounds) {
    if (!editable_ || !area.contains(x, y)) {
        return false;
    }
    int column = -1;
    const int row = row_at(area, x, y, column);
    if (row == kTabRow) {
        if (!moving_) {
            tap_tab_row(column, sounds);
        }
    } else if (moving_) {
        tap_moving(row, sounds);
    } else if (row == song_count()) {
        tap_mode_row(column, sounds);
    } else if (is_song(row)) {
        tap_song_row(row, column, sounds);
    }
    return true;
}

void MusicListPage::tap_tab_row(int column, Sounds& sounds) {
    if (focus_ != kTabRow) {
        focus_row(kTabRow, 0);
        sounds.push_back("cursor");
    }
    if (column < 0) {
        return;
    }
    bar_cursor_ = column;
    const int k = static_cast<int>(tabs_.size());
    if (column < k) {
        choose_tab(column, sounds);
    } else if (const int mode = column - k; mode != shuffle_) {
        shuffle_ = mode;
        sounds.push_back("cursor");
    }
}

void MusicListPage::tap_moving(int row, Sounds& sounds) {
    if (row == kNoRow) {
        return;
    }
    if (row == focus_) {
        confirm(sounds);
        return;
    }
    // The mode row counts as the last song here, so a tap below the songs moves to the end of the
    // list.
    const int goal = std::min(row, song_count() - 1);
    const int direction = sign(goal - focus_);
    // Going from row 2 to row 5 takes repeated single steps but makes one sound, chosen by the
    // first step. A refused step ends the loop and keeps the steps already made.
    for (bool first = true; focus_ != goal; first = false) {
        const bool stepped = step_moving(direction);
        if (first) {
            sounds.push_back(stepped ? "cursor" : "disable");
        }
        if (!stepped) {
            break;
        }
    }
}

void MusicListPage::tap_mode_row(int column, Sounds& sounds) {
    const int n = song_count();
    bool changed = false;
    if (focus_ != n) {
        focus_row(n, sign(n - focus_));
        changed = true;
    }
    if (column >= 0 && column != shuffle_) {
        shuffle_ = column;
        changed = true;
    }
    if (changed) {
        sounds.push_back("cursor");
    }
}

void MusicListPage::tap_song_row(int row, int column, Sounds& sounds) {
    // The first tap on a new row or column selects it and a second one confirms. If hover has
    // already put the focus and column there, the first tap confirms.
    if (row == focus_ && column == columns_[row]) {
        confirm(sounds);
        return;
    }
    focus_row(row, sign(row - focus_));
    columns_[row] = column;
    sounds.push_back("cursor");
}

bool MusicListPage::scroll_by(const Box& area, float x, float y, float amount) {
    if (!editable_ || !area.contains(x, y) || y > top_of(area) - tab_row_height()) {
        return false;
    }
    const float view = layout_.list_height - tab_row_height();
    // The content is the songs plus the mode row. Twenty rows of 40 and a mode row of 50 in a view
    // of 300 allow 550; a list shorter than the view allows none.
    const float most = std::max(song_count() * layout_.row_h + layout_.tabs_h - view, 0.0f);
    scroll_ = std::clamp(scroll_ + amount, 0.0f, most);
    scroll_target_ = scroll_;
    scroll_step_ = 0;
    return true;
}

}  // namespace trov::menu::flow
