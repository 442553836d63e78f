/*
 * Runs the settings panel from the pad or a pointer. Each tick reduces the buttons to those that
 * act now and does at most one thing: cancel comes before vertical movement, then horizontal, then
 * confirm. Pad and pointer share one cursor, a row plus a remembered column for each row, and one
 * `apply`, which edits the panel's own copy of the settings. `open` has to come first, as it makes
 * that copy and resets the cursor and the button state. Sound names queue up until they are taken.
 */
#include "race/replay/panel/replay_options.h"

#include <algorithm>

#include "menu/flow/pad_bits.h"

namespace trov::race {
namespace {

namespace pad = menu::flow::pad;

// Indexed by `Row`. These have to match the names the page code lists for each row, and the first
// item row's width also decides where the second row's bits begin.
constexpr std::array<int, ReplayOptions::kRowCount> kRowWidths = {4, 3, 3, 4, 2, 2};

constexpr int kEffectsColumn = 1;
constexpr int kSplitColumn = 1;

/// A held direction acts again after so many ticks, and then at this interval.
constexpr int kRepeatDelay = 29;
constexpr int kRepeatInterval = 3;

bool is_item_row(int row) {
    return row == ReplayOptions::kFirstItemRow || row == ReplayOptions::kSecondItemRow;
}

/// 0 for a column that the row does not have.
int item_bit(int row, int column) {
    if (column < 0 || column >= kRowWidths[row]) {
        return 0;
    }
    // The second item row is numbered on from the first: column 2 gives 1 << 2 = 4 in the first
    // row and 1 << (3 + 2) = 32 in the second. Only item rows make sense here.
    const int before =
        row == ReplayOptions::kFirstItemRow ? 0 : kRowWidths[ReplayOptions::kFirstItemRow];
    return 1 << (before + column);
}

ReplayOptions::CellState on_if(bool on) {
    return on ? ReplayOptions::kOn : ReplayOptions::kOff;
}

}  // namespace

void ReplayOptions::open(const ReplaySettings& current, bool two_players) {
    settings = current;
    split_allowed = two_players;
    changed = false;
    row = kModeRow;
    columns = {};
    columns[kModeRow] = std::clamp(settings.mode, 0, ReplaySettings::kModeCount - 1);
    columns[kTargetRow] = settings.current_target();
    columns[kScreenRow] = settings.split ? kSplitColumn : 0;
    held_ = 0;
    // The first tick drops from this mask whatever is up by then, so those buttons work from their
    // next press.
    masked_ = 0xFFFF;
    repeat_ = frames_ = 0;
    sounds_.clear();
}

ReplayOptions::CellState ReplayOptions::cell(int cell_row, int column) const {
    switch (cell_row) {
    case kModeRow:
        return on_if(column == settings.mode);
    case kTargetRow:
        if (!ReplaySettings::target_allowed(settings.mode, column)) {
            return kDisabled;
        }
        return on_if(column == settings.current_target());
    case kFirstItemRow:
    case kSecondItemRow:
        return on_if(settings.items & item_bit(cell_row, column));
    case kSoundRow:
        if (column == kEffectsColumn) {
            return on_if(settings.se);
        }
        // The avant-garde director cuts to the music.
        return settings.mode == ReplaySettings::kAvantGarde ? kDisabled : on_if(settings.bgm);
    case kScreenRow:
        // One flag serves both cells: when it is false, column 0 is on and the split column is
        // off.
        return on_if(settings.split == (column == kSplitColumn));
    default:
        return kOff;
    }
}

bool ReplayOptions::tick(std::uint16_t buttons) {
    ++frames_;
    const std::uint16_t acting = acting_buttons(buttons);
    if (acting & pad::kCancel) {
        sounds_.push_back("cancel");
        return false;
    }
    if (acting & (pad::kUp | pad::kDown)) {
        move_row(acting & pad::kDown ? 1 : -1);
    } else if (acting & (pad::kLeft | pad::kRight)) {
        move_column(acting & pad::kRight ? 1 : -1);
    } else if (acting & pad::kConfirm) {
        apply();
    }
    return true;
}

/// Those newly pressed, and the held directions whenever they repeat.
std::uint16_t ReplayOptions::acting_buttons(std::uint16_t buttons) {
    // Bits only ever leave the mask here, so a button released once stays usable until the next
    // `open`.
    masked_ &= buttons;
    const std::uint16_t down = buttons & ~masked_;
    const std::uint16_t pressed = down & ~std::exchange(held_, down);
    const std::uint16_t directions = down & pad::kDirections;
    if (pressed & pad::kDirections) {
        // A new direction restarts the delay, even while another is still held.
        repeat_ = 0;
    } else if (directions && ++repeat_ >= kRepeatDelay) {
        // After a press the count reaches 29, the direction acts and the count drops to 26, so it
        // acts again three ticks later.
        repeat_ -= kRepeatInterval;
        return pressed | directions;
    }
    return pressed;
}

void ReplayOptions::move_row(int step) {
    const int next = row + step;
    if (next < 0 || next >= row_count()) {
        return;
    }
    // The item rows act as one block, so the column carries over: column 3 of the second row
    // becomes min(3, 2) = 2 in the first. Other rows return to their own last column.
    if (is_item_row(row) && is_item_row(next)) {
        columns[next] = std::min(columns[row], kRowWidths[next] - 1);
    }
    row = next;
    sounds_.push_back("cursor");
}

void ReplayOptions::move_column(int step) {
    // Disabled cells are stepped over. If no enabled one follows in this direction, the cursor
    // stays and makes no sound.
    for (int next = columns[row] + step; next >= 0 && next < kRowWidths[row]; next += step) {
        if (cell(row, next) != kDisabled) {
            columns[row] = next;
            sounds_.push_back("cursor");
            return;
        }
    }
}

void ReplayOptions::apply() {
    const int column = columns[row];
    // `move_row` does not look at cell states, so the cursor can stand on a disabled cell, such as
    // the music in avant-garde mode.
    if (cell(row, column) == kDisabled) {
        sounds_.push_back("disable");
        return;
    }
    if (row == kModeRow) {
        choose_mode(column);
    } else if (row == kTargetRow) {
        settings.targets[settings.mode] = column;
    } else if (is_item_row(row)) {
        settings.items ^= item_bit(row, column);
    } else if (row == kSoundRow) {
        bool& sound = column == kEffectsColumn ? settings.se : settings.bgm;
        sound = !sound;
    } else {
        settings.split = column == kSplitColumn;
    }
    changed = true;
    sounds_.push_back("ok");
}

void ReplayOptions::choose_mode(int mode) {
    settings.mode = mode;
    // The music cell is disabled in this mode and could not be switched on by hand. It stays on
    // when another mode is chosen later.
    settings.bgm |= mode == ReplaySettings::kAvantGarde;
    // Each mode keeps its own target, so the cursor's column in that row has to follow the mode.
    columns[kTargetRow] = settings.current_target();
}

void ReplayOptions::hover(float x, float y, bool vertical) {
    int hit_row = 0;
    int column = 0;
    // Skipping the cell under the cursor keeps a resting pointer from repeating the sound.
    if (cell_at(x, y, vertical, hit_row, column) && cell(hit_row, column) != kDisabled &&
        !is_cursor(hit_row, column)) {
        row = hit_row;
        columns[row] = column;
        sounds_.push_back("cursor");
    }
}

void ReplayOptions::tap(float x, float y, bool vertical) {
    int hit_row = 0;
    int column = 0;
    // The first tap on a cell only moves the cursor there, and a second one applies it. A disabled
    // cell fails here and again in `hover`, so tapping it does nothing.
    if (cell_at(x, y, vertical, hit_row, column) && cell(hit_row, column) != kDisabled &&
        is_cursor(hit_row, column)) {
        apply();
    } else {
        hover(x, y, vertical);
    }
}

}  // namespace trov::race
