/*
 * Turns one tick's pad bits into changes of choice and focus, which it makes itself, and into an
 * InputStep for what the caller must carry out: run, redirect or cancel. A direction is offered to
 * the focused item's choice first and then to the focus; the buttons come last. Sounds and events
 * go to the outbox along the way.
 */
#include "menu/flow/controller/page_input.h"

#include <algorithm>
#include <iterator>

#include "core/maths/numeric.h"
#include "menu/files/career_page_names.h"
#include "menu/flow/pad_bits.h"

namespace trov::menu::flow {
namespace {

/// The one popup that a redirected item opens as good news.
constexpr std::string_view kRideQuestionPage = page::kDriveNewCarSure;

/// Of several directions, the first in this order counts.
Direction direction_of(std::uint16_t dirs) {
    if (dirs & pad::kUp) {
        return Direction::up;
    }
    if (dirs & pad::kDown) {
        return Direction::down;
    }
    if (dirs & pad::kLeft) {
        return Direction::left;
    }
    return dirs & pad::kRight ? Direction::right : Direction::none;
}

/// -1 or 1 for a direction along the axis, 0 for any other.
int step_along(bool horizontal, Direction direction) {
    if (direction == (horizontal ? Direction::left : Direction::up)) {
        return -1;
    }
    return direction == (horizontal ? Direction::right : Direction::down) ? 1 : 0;
}

// From index 3 of 4, a delta of 1 stays at 3 without wrap and goes round to 0 with it. The size
// must be at least 1, as std::clamp needs an upper bound that is not below the lower.
int stepped(int index, int delta, std::size_t size, bool wrap) {
    const int count = static_cast<int>(size);
    return wrap ? wrap_index(index + delta, count) : std::clamp(index + delta, 0, count - 1);
}

}  // namespace

InputStep PageInput::pad(Level& top, int now, std::uint16_t pressed, std::uint16_t dirs,
                         std::uint16_t held) {
    const Direction direction = direction_of(dirs);
    if (!top.items.empty()) {
        if (cycle_choice(top, direction)) {
            return {};
        }
        if (const int delta = step_along(top.is_row(), direction); delta != 0) {
            move_focus(top, now, delta, direction);
        }
    }
    // Tests the held bits, not the repeated ones, so a button pressed between two repeats of a
    // held direction is ignored too. Past this point confirm wins over cancel when both are
    // pressed.
    if (held & pad::kDirections) {
        return {};
    }
    if (pressed & pad::kConfirm) {
        if (top.items.empty()) {
            emit(top, MenuEvent::Kind::confirm_empty);
            return {};
        }
        return confirm(top);
    }
    if (pressed & pad::kCancel) {
        if (top.flags & MblPage::kCancel) {
            return {.kind = InputStep::Kind::cancel};
        }
        if (top.items.empty()) {
            emit(top, MenuEvent::Kind::cancel_empty);
        }
    }
    return {};
}

bool PageInput::cycle_choice(const Level& top, Direction direction) {
    const ItemState& state = *top.focused();
    const int delta = state.choice ? step_along(state.sideways, direction) : 0;
    if (delta == 0) {
        return false;
    }
    const MblItem& item = *state.item;
    const int old_choice = choices_.get(top.name, item.name);
    const int new_choice = stepped(old_choice, delta, item.items.size(), state.wrap);
    // Set even if the choice is already at its end: the press alone shows that the column was
    // picked by the player.
    if (state.is_free() && state.sideways) {
        free_carry_ = true;
    }
    if (new_choice != old_choice) {
        choices_.set(top.name, item.name, new_choice);
        outbox_.sound("select");
        emit(top, MenuEvent::Kind::choice_changed, item.items[new_choice].action, item.name,
             new_choice);
    }
    // True when choice and focus move along the same axis, so that one press does not do both. On
    // a column page with an up-down choice, the press is used up even when the choice cannot go
    // further.
    return top.is_row() == state.sideways;
}

void PageInput::move_focus(Level& top, int now, int delta, Direction direction) {
    const bool wrap = top.flags & MblPage::kWrapFocus;
    const int index = stepped(top.focus, delta, top.items.size(), wrap);
    if (index == top.focus) {
        return;
    }
    // Must run before focus_on, while the old item still has the focus, and before the flag that
    // it reads is reset.
    carry_free_choice(top, *top.focused(), top.items[index]);
    free_carry_ = false;
    top.focus_on(index, direction, now);
    outbox_.sound("select");
}

void PageInput::carry_free_choice(const Level& top, const ItemState& from, const ItemState& to) {
    constexpr int kCellPitch = 28;
    constexpr int kCellMiddle = 12;
    constexpr int kLoneCellPosition = 223;

    // Without a sideways press since the last move, going from 3 cells to 5 leaves the longer
    // row's own choice alone; going from 5 to 3 carries it over.
    if (!from.is_free() || !to.is_free() ||
        (!free_carry_ && from.choices.size() < to.choices.size())) {
        return;
    }
    // Cell 4 lies at 4 * 28 + 12 = 124, and 124 / 28 gives 4 again, which a row of 3 clamps to 2.
    // A lone cell's 223 gives 7, or the last cell of a row with fewer than 8.
    const int position = from.choices.size() < 2
                             ? kLoneCellPosition
                             : choices_.get(top.name, from.item->name) * kCellPitch + kCellMiddle;
    choices_.set(top.name, to.item->name,
                 stepped(position / kCellPitch, 0, to.choices.size(), false));
}

InputStep PageInput::confirm(const Level& top) {
    const ItemState* state = top.focused();
    if (!state) {
        outbox_.sound("disable");
        return {};
    }
    const MblItem& item = *state->item;
    if (state->choice) {
        const int index = choices_.get(top.name, item.name);
        if (index >= 0 && index < std::ssize(item.items)) {
            // Runs the chosen entry but reports the focus on the page, not the choice's index. The
            // enabled and redirect hooks are not asked for choices.
            return {.kind = InputStep::Kind::run, .item = &item.items[index], .index = top.focus};
        }
        return {};
    }
    // Asked before the redirect, so a disabled item opens no popup.
    if (enabled_ && !enabled_(top.name, item)) {
        outbox_.sound("disable");
        return {};
    }
    const std::string redirect = redirect_ ? redirect_(top.name, item) : std::string();
    if (redirect.empty()) {
        return {.kind = InputStep::Kind::run, .item = &item, .index = top.focus};
    }
    outbox_.sound(redirect == kRideQuestionPage ? "ok" : "disable");
    return {.kind = InputStep::Kind::redirect, .page = redirect};
}

void PageInput::emit(const Level& top, MenuEvent::Kind kind, std::string action, std::string item,
                     int value) {
    outbox_.emit({kind, std::move(action), top.name, std::move(item), value});
}

}  // namespace trov::menu::flow
