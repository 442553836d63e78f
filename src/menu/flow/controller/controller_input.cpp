#include "menu/flow/controller/menu_controller.h"

// The pointer on the top page, and what the pad's input hands back.

namespace trov::menu::flow {

bool MenuController::tap(float x, float y) {
    const int index = takes_pointer() ? hit_test(x, y) : -1;
    if (index < 0) {
        return false;
    }
    if (index == focus()) {
        carry_out(input_.confirm(levels_.back()));
    } else {
        set_focus(index);
        outbox_.sound("select");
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
        outbox_.sound("select");
    }
    return index >= 0;
}

void MenuController::carry_out(const InputStep& step) {
    switch (step.kind) {
    case InputStep::Kind::run:
        run_item(*step.item, step.index);
        break;
    case InputStep::Kind::redirect:
        build(step.page, {}, true);
        break;
    case InputStep::Kind::cancel:
        cancel(false);
        break;
    case InputStep::Kind::none:
        break;
    }
}

}  // namespace trov::menu::flow
