#include <algorithm>

#include "core/maths/numeric.h"
#include "menu/files/career_page_names.h"
#include "menu/flow/controller/menu_controller.h"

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

int stepped(int index, int delta, std::size_t size, bool wrap) {
    const int count = static_cast<int>(size);
    return wrap ? wrap_index(index + delta, count) : std::clamp(index + delta, 0, count - 1);
}

}  // namespace

bool MenuController::tap(float x, float y) {
    const int index = takes_pointer() ? hit_test(x, y) : -1;
    if (index < 0) {
        return false;
    }
    if (index == focus()) {
        confirm();
    } else {
        set_focus(index);
        sound("select");
    }
    return true;
}

bool MenuController::hover(float x, float y) {
    // A vertical list would scroll away from under the pointer.
    const bool scrolls = top().window() != nullptr;
    const int index = takes_pointer() && (!scrolls || top().is_row()) ? hit_test(x, y) : -1;
    if (index >= 0 && index != focus()) {
        levels_.back().focus_on(index, Direction::none, ticks_);
        levels_.back().scroll_frozen = scrolls;
        sound("select");
    }
    return index >= 0;
}

void MenuController::handle_input(std::uint16_t pressed, std::uint16_t dirs) {
    const Direction direction = direction_of(dirs);
    if (!items().empty()) {
        if (cycle_choice(direction)) {
            return;
        }
        if (const int delta = step_along(top().is_row(), direction); delta != 0) {
            move_focus(delta, direction);
        }
    }
    if (pad_ & pad::kDirections) {
        return;
    }
    if (pressed & pad::kConfirm) {
        if (items().empty()) {
            emit(MenuEvent::Kind::confirm_empty);
        } else {
            confirm();
        }
    } else if (pressed & pad::kCancel) {
        if (top().flags & MblPage::kCancel) {
            cancel(false);
        } else if (items().empty()) {
            emit(MenuEvent::Kind::cancel_empty);
        }
    }
}

/// Returns whether the focused choice item has used the direction up.
bool MenuController::cycle_choice(Direction direction) {
    const ItemState& state = *focused();
    const int delta = state.choice ? step_along(state.sideways, direction) : 0;
    if (delta == 0) {
        return false;
    }
    const MblItem& item = *state.item;
    const int old_choice = choice(item.name);
    const int new_choice = stepped(old_choice, delta, item.items.size(), state.wrap);
    if (state.is_free() && state.sideways) {
        free_carry_ = true;
    }
    if (new_choice != old_choice) {
        set_choice(item.name, new_choice);
        sound("select");
        emit(MenuEvent::Kind::choice_changed, item.items[new_choice].action, item.name, new_choice);
    }
    return top().is_row() == state.sideways;
}

void MenuController::move_focus(int delta, Direction direction) {
    Level& level = levels_.back();
    const bool wrap = level.flags & MblPage::kWrapFocus;
    const int index = stepped(level.focus, delta, level.items.size(), wrap);
    if (index == level.focus) {
        return;
    }
    carry_free_choice(*level.focused(), level.items[index]);
    free_carry_ = false;
    level.focus_on(index, direction, ticks_);
    sound("select");
}

/// Keeps the cursor in line when it crosses from one "free" item to the next.
void MenuController::carry_free_choice(const ItemState& from, const ItemState& to) {
    constexpr int kCellPitch = 28;
    constexpr int kCellMiddle = 12;
    constexpr int kLoneCellPosition = 223;

    if (!from.is_free() || !to.is_free() ||
        (!free_carry_ && from.choices.size() < to.choices.size())) {
        return;
    }
    const int position = from.choices.size() < 2
                             ? kLoneCellPosition
                             : choice(from.item->name) * kCellPitch + kCellMiddle;
    set_choice(to.item->name, stepped(position / kCellPitch, 0, to.choices.size(), false));
}

void MenuController::confirm() {
    const ItemState* state = focused();
    if (!state) {
        sound("disable");
        return;
    }
    const MblItem& item = *state->item;
    if (state->choice) {
        if (const int index = choice(item.name); index >= 0 && index < std::ssize(item.items)) {
            run_item(item.items[index], focus());
        }
        return;
    }
    if (!item_enabled(focus())) {
        sound("disable");
        return;
    }
    const std::string redirect = redirect_hook ? redirect_hook(page_name(), item) : std::string();
    if (redirect.empty()) {
        run_item(item, focus());
        return;
    }
    feedback_item_ = focus();
    sound(redirect == kRideQuestionPage ? "ok" : "disable");
    build(redirect, {}, true);
}

}  // namespace trov::menu::flow
