/*
 * Runs the save page from the pad, one tick per frame counted. tick turns the pad into button bits
 * and hands them to the handler of the current state, which moves a cursor, queues sound names or
 * changes state_. Choosing an entry leads from browsing to an operation, then, where needed,
 * through a format list, a question or a file dialog to run(). pending_op_ carries the chosen
 * operation across those states, so it has to be set before they are entered. A non-zero result
 * comes just from browsing, from a dismissed message or from closing.
 */
#include <algorithm>

#include "menu/flow/pad_bits.h"
#include "menu/flow/panels/save_page.h"
#include "menu/flow/panels/save_page_geometry.h"

namespace trov::menu::flow {
namespace {

using save_page_geometry::kColumns;
using save_page_geometry::kGrid;

constexpr std::string_view kNoLabel = "ZV3";

bool pressed(std::uint16_t bits, std::uint16_t button) {
    return (bits & button) != 0;
}

// With both bits set down wins here, and right wins in horizontal.
int vertical(std::uint16_t bits) {
    return pressed(bits, pad::kDown) ? 1 : pressed(bits, pad::kUp) ? -1 : 0;
}

int horizontal(std::uint16_t bits) {
    return pressed(bits, pad::kRight) ? 1 : pressed(bits, pad::kLeft) ? -1 : 0;
}

/// Moves a menu cursor within its rows; true when it moved.
bool step_within(int& row, int dy, int count) {
    // The inner max keeps the upper bound at 0 for an empty list, as clamp needs bounds in order.
    // In a list of 3, row 2 with dy 1 stays at 2 and reports no move.
    const int moved = std::clamp(row + dy, 0, std::max(count - 1, 0));
    const bool changed = moved != row;
    row = moved;
    return changed;
}

bool is_export_format(SavePage::Op op) {
    return op == SavePage::Op::export_psu || op == SavePage::Op::export_card ||
           op == SavePage::Op::export_raw;
}

}  // namespace

int SavePage::tick(std::uint16_t pad, Sounds& sounds) {
    // The keys are stepped and the frame counted before the state is looked at, so neither misses
    // a tick, even while closing.
    const std::uint16_t bits = keys_.step(pad);
    ++frames_;
    if (result_ == kClosing) {
        return kFinished;
    }
    switch (state_) {
    case State::browsing:
        return tick_browsing(bits, sounds);
    case State::operations:
        tick_operations(bits, sounds);
        return 0;
    case State::formats:
        tick_formats(bits, sounds);
        return 0;
    case State::naming:
        return 0;
    case State::waiting:
        tick_waiting(bits, sounds);
        return 0;
    case State::confirming:
        tick_confirming(bits, sounds);
        return 0;
    case State::error:
    case State::complete:
        return tick_message(bits, sounds);
    }
    return 0;
}

int SavePage::tick_browsing(std::uint16_t bits, Sounds& sounds) {
    // The two axes are separate moves, so a diagonal can take two steps with two sounds. A confirm
    // in the same tick then acts on the entry reached.
    if (const int dy = vertical(bits)) {
        move(0, dy, sounds);
    }
    if (const int dx = horizontal(bits)) {
        move(dx, 0, sounds);
    }
    if (pressed(bits, pad::kConfirm)) {
        if (const File* entry = focused()) {
            sounds.push_back("ok");
            choose(*entry);
        } else {
            sounds.push_back("disable");
        }
    } else if (pressed(bits, pad::kCancel)) {
        sounds.push_back("cancel");
        return kLeft;
    }
    return 0;
}

void SavePage::choose(const File& entry) {
    if (entry.kind == File::action) {
        // Set before the dialog opens, because tick_waiting reads it to know what to run on the
        // chosen file.
        pending_op_ = mode_ == Mode::load_garage ? Op::load : Op::import;
        show_dialog(FileDialogs::Kind::open_save, "");
    } else if (entry.kind == File::empty_slot) {
        // A new setting file is saved at once; in the other modes an empty slot asks for a name
        // first, starting from its label.
        if (mode_ == Mode::save_setting) {
            run(Op::save_new, "");
        } else {
            name_text_ = entry.label;
            state_ = State::naming;
        }
    } else if (mode_ == Mode::transfer) {
        pending_op_ = Op::transfer;
        confirm_cancel_ = true;
        state_ = State::confirming;
    } else if (mode_ == Mode::load_garage && !entry.damaged) {
        // A damaged garage entry does not load but opens the operations menu below.
        run(Op::load, "");
    } else {
        op_cursor_ = 0;
        state_ = State::operations;
    }
}

void SavePage::tick_operations(std::uint16_t bits, Sounds& sounds) {
    const std::vector<Op> offered = ops();
    if (const int dy = vertical(bits); dy && step_within(op_cursor_, dy, std::ssize(offered))) {
        sounds.push_back("cursor");
    }
    // The range test matters for an empty list, where the cursor rests at 0 with nothing under it.
    if (pressed(bits, pad::kConfirm) && op_cursor_ >= 0 && op_cursor_ < std::ssize(offered)) {
        sounds.push_back("ok");
        choose_op(offered[op_cursor_]);
    } else if (pressed(bits, pad::kCancel)) {
        sounds.push_back("cancel");
        state_ = State::browsing;
    }
}

void SavePage::choose_op(Op op) {
    pending_op_ = op;
    const File* entry = focused();
    // Erasing starts with cancel selected, overwriting another entry starts with OK, and writing
    // to the current entry skips the question and goes straight to run.
    if (op == Op::erase) {
        confirm_cancel_ = true;
        state_ = State::confirming;
    } else if (op == Op::export_menu) {
        format_cursor_ = 0;
        state_ = State::formats;
    } else if (op == Op::rename) {
        name_text_ = entry ? entry->label : std::string();
        state_ = State::naming;
    } else if (op == Op::write && !(entry && entry->current)) {
        confirm_cancel_ = false;
        state_ = State::confirming;
    } else {
        run(op, "");
    }
}

void SavePage::tick_formats(std::uint16_t bits, Sounds& sounds) {
    if (const int dy = vertical(bits);
        dy && step_within(format_cursor_, dy, std::ssize(kExportFormats))) {
        sounds.push_back("cursor");
    }
    if (pressed(bits, pad::kConfirm)) {
        sounds.push_back("ok");
        const ExportFormat& format = kExportFormats[format_cursor_];
        pending_op_ = format.op;
        const File* entry = focused();
        const std::string name =
            entry && !entry->label.empty() ? entry->label : std::string(kNoLabel);
        show_dialog(FileDialogs::Kind::export_save, name + std::string(format.extension));
    } else if (pressed(bits, pad::kCancel)) {
        sounds.push_back("cancel");
        // op_cursor_ is left alone, so the menu returns with the same row selected.
        state_ = State::operations;
    }
}

void SavePage::tick_waiting(std::uint16_t bits, Sounds& sounds) {
    const FileDialogs& dialogs = file_dialogs();
    // Exports were started from the format list and go back to it; the other dialogs were opened
    // from the icons.
    const State fallback = is_export_format(pending_op_) ? State::formats : State::browsing;
    // Three answers are told apart: no value means the dialog is still open, an empty string that
    // it ended without a file, other text is the path to use. Without a take function the wait
    // ends at once as if dismissed.
    const std::optional<std::string> answer =
        dialogs.take ? dialogs.take() : std::optional<std::string>(std::string());
    if (!answer) {
        // Buttons count just while there is no answer, so a file that arrives in the same tick as
        // a cancel press is still used.
        if (pressed(bits, pad::kConfirm | pad::kCancel)) {
            sounds.push_back("cancel");
            if (dialogs.cancel) {
                dialogs.cancel();
            }
            state_ = fallback;
        }
        return;
    }
    if (answer->empty()) {
        state_ = fallback;
    } else {
        run(pending_op_, *answer);
    }
}

void SavePage::tick_confirming(std::uint16_t bits, Sounds& sounds) {
    // Left stands for OK and right for cancel, with right winning if both are set. The selection
    // moves first, so a confirm in the same tick applies to the new choice.
    const bool choose_cancel = pressed(bits, pad::kRight);
    if ((pressed(bits, pad::kLeft) || choose_cancel) && confirm_cancel_ != choose_cancel) {
        confirm_cancel_ = choose_cancel;
        sounds.push_back("cursor");
    }
    if (pressed(bits, pad::kConfirm) && !confirm_cancel_) {
        sounds.push_back("ok");
        run(pending_op_, "");
    } else if (pressed(bits, pad::kConfirm | pad::kCancel)) {
        sounds.push_back("cancel");
        // A transfer was asked for straight from the icons and has no operations menu to return
        // to.
        state_ = pending_op_ == Op::transfer ? State::browsing : State::operations;
    }
}

int SavePage::tick_message(std::uint16_t bits, Sounds& sounds) {
    if (!pressed(bits, pad::kConfirm | pad::kCancel)) {
        return 0;
    }
    sounds.push_back("ok");
    // Kept because state_ is overwritten before the two outcomes are told apart: an error reloads
    // the list, while a completed transfer that leaves no files leaves the page.
    const State was = state_;
    state_ = State::browsing;
    if (was == State::error) {
        reload(false);
    } else if (mode_ == Mode::transfer && files_.empty()) {
        return kLeft;
    }
    return 0;
}

void SavePage::move(int dx, int dy, Sounds& sounds) {
    // Crossing to the other panel is tried first; it places the cursor itself, so the grid step is
    // just for moves within a panel.
    if (!move_across(dx)) {
        const int count = static_cast<int>(panel_list(panel_).size());
        const int target = kGrid.step(cursor_, count, dx, dy);
        if (target == cursor_) {
            return;
        }
        cursor_ = target;
    }
    sounds.push_back("cursor");
    // The second panel does not scroll, so it has no row to bring into view.
    if (panel_ == 0) {
        keep_row_visible();
    }
}

bool SavePage::move_across(int dx) {
    const int column = cursor_ % kColumns;
    const int row = cursor_ / kColumns;
    // The last file counts as a right edge even in mid-row, and with no files at all a press to
    // the right still crosses.
    if (panel_ == 0 && dx > 0 && !extras_.empty() &&
        (column + dx >= kColumns || cursor_ + dx >= std::ssize(files_))) {
        panel_ = 1;
        // Keeps the same row on screen. From file 11 with scroll 1 the row is 2, so the target is
        // 4 * (2 - 1) = 4, or extra 2 if there are just three.
        cursor_ =
            std::max(0, std::min(static_cast<int>(extras_.size()) - 1, kColumns * (row - scroll_)));
        return true;
    }
    if (panel_ == 1 && dx < 0 && column + dx < 0 && !files_.empty()) {
        panel_ = 0;
        // Lands in the last column of the same screen row: extra 4 with scroll 2 leads to 4 * (1 +
        // 2) + 3 = 15, or to the last file if the list is shorter.
        cursor_ = std::min(static_cast<int>(files_.size()) - 1, kColumns * (row + scroll_) + 3);
        return true;
    }
    return false;
}

}  // namespace trov::menu::flow
