/*
 * Runs the replay theater's list: moving over the icons, opening a replay and deleting one after a
 * question. open resets the page and must come before ticking; after that each tick goes to
 * browsing or, while confirming_ is set, to the question. Opening and leaving are reported through
 * tick's result, whereas deletion is carried out here through the theater back end. Cursor and
 * scroll are changed together so that the focused row stays in view.
 */
#include "menu/flow/panels/theater_page.h"

#include <algorithm>

#include "menu/flow/pad_bits.h"
#include "menu/flow/panels/icon_grid.h"

namespace trov::menu::flow {
namespace {

/// The theater's delete button shares its bit with start.
constexpr std::uint16_t kDelete = pad::kStart;
constexpr IconGrid kGrid = {TheaterPage::kColumns, TheaterPage::kVisibleRows};

bool pressed(std::uint16_t bits, std::uint16_t button) {
    return (bits & button) != 0;
}

int rows_of(int count) {
    // Rounds up, so a partly filled last row counts as a row and no entries give 0.
    return (count + TheaterPage::kColumns - 1) / TheaterPage::kColumns;
}

}  // namespace

void TheaterPage::open(Mode page_mode, std::vector<TheaterEntry> listed, int focus) {
    *this = TheaterPage();
    mode_ = page_mode;
    entries_ = std::move(listed);
    // A focus past the end falls back to the last entry. An empty list gives 0, for which
    // focused() returns null.
    cursor_ = std::max(std::min(focus, static_cast<int>(entries_.size()) - 1), 0);
    const int row = cursor_ / kColumns;
    // Puts the focused row third from the top once it is past the first two: row 5 gives scroll 3.
    scroll_ = row < 2 ? 0 : row - 2;
    // Has to follow the reset above, which replaces keys_ too.
    keys_.hold_all();
}

const TheaterEntry* TheaterPage::focused() const {
    return cursor_ >= 0 && cursor_ < std::ssize(entries_) ? &entries_[cursor_] : nullptr;
}

int TheaterPage::tick(std::uint16_t pad, Sounds& sounds) {
    const std::uint16_t bits = keys_.step(pad);
    ++frames_;
    if (confirming_) {
        tick_confirming(bits, sounds);
        return 0;
    }
    return tick_browsing(bits, sounds);
}

int TheaterPage::tick_browsing(std::uint16_t bits, Sounds& sounds) {
    // A direction takes up the whole tick, so a confirm or delete pressed with it is ignored. With
    // an empty list directions are skipped and the other buttons still work.
    if (pressed(bits, pad::kDirections) && !entries_.empty()) {
        const int dx = pressed(bits, pad::kRight) ? 1 : pressed(bits, pad::kLeft) ? -1 : 0;
        const int dy = pressed(bits, pad::kDown) ? 1 : pressed(bits, pad::kUp) ? -1 : 0;
        move(dx, dy, sounds);
        return 0;
    }
    const TheaterEntry* entry = focused();
    if (pressed(bits, pad::kConfirm)) {
        if (entry && entry->playable) {
            sounds.push_back("ok");
            return kOpen;
        }
        sounds.push_back("disable");
    } else if (pressed(bits, kDelete)) {
        if (entry && entry->deletable) {
            sounds.push_back("ok");
            confirming_ = true;
            // The question opens on cancel, so a repeated confirm press does not delete.
            confirm_cancel_ = true;
        } else {
            sounds.push_back("disable");
        }
    } else if (pressed(bits, pad::kCancel)) {
        sounds.push_back("cancel");
        return kLeft;
    }
    return 0;
}

void TheaterPage::move(int dx, int dy, Sounds& sounds) {
    const int target = kGrid.step(cursor_, static_cast<int>(entries_.size()), dx, dy);
    if (target == cursor_) {
        return;
    }
    cursor_ = target;
    sounds.push_back("cursor");
    scroll_ = kGrid.follow(cursor_, scroll_);
}

void TheaterPage::tick_confirming(std::uint16_t bits, Sounds& sounds) {
    const bool choose_cancel = pressed(bits, pad::kRight);
    if ((pressed(bits, pad::kLeft) || choose_cancel) && confirm_cancel_ != choose_cancel) {
        confirm_cancel_ = choose_cancel;
        sounds.push_back("cursor");
    }
    if (pressed(bits, pad::kConfirm) && !confirm_cancel_) {
        // The question closes whether or not the deletion succeeds; the sound tells which.
        remove_focused(sounds);
        confirming_ = false;
    } else if (pressed(bits, pad::kConfirm | pad::kCancel)) {
        sounds.push_back("cancel");
        confirming_ = false;
    }
}

void TheaterPage::remove_focused(Sounds& sounds) {
    const TheaterBackend& backend = theater_backend();
    const TheaterEntry* entry = focused();
    // Without a remove function, or when it reports failure, the list stays as it was.
    if (!entry || !backend.remove || !backend.remove(*entry)) {
        sounds.push_back("disable");
        return;
    }
    sounds.push_back("ok");
    // Erased after the back end is done, since entry points into this vector.
    entries_.erase(entries_.begin() + cursor_);
    const int count = static_cast<int>(entries_.size());
    // The index stays, so focus passes to the entry that followed. Removing the last of five moves
    // it from 4 to 3.
    cursor_ = std::max(std::min(cursor_, count - 1), 0);
    // The highest scroll that still fills the view; without this limit a shrinking list could
    // leave empty rows at the bottom.
    const int most = count <= kColumns * kVisibleRows ? 0 : rows_of(count) - kVisibleRows;
    scroll_ = std::min(scroll_, most);
}

}  // namespace trov::menu::flow
