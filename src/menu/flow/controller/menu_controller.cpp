/*
 * Ties the open levels, the pad, the input and the waits together. A tick animates the levels,
 * then either steps a running page change or hands the pad to the input. Items reach run_item and
 * start_feedback, which performs the operation at once or after a flash that a later tick ends; a
 * new level goes in through build. With no page open, top() still answers with an empty level, but
 * levels_.back() needs a real one, so code that changes the top level makes sure of it first.
 */
#include "menu/flow/controller/menu_controller.h"

#include <algorithm>
#include <utility>

#include "core/log/log.h"
#include "menu/flow/controller/fades.h"
#include "menu/flow/controller/level_opening.h"
#include "menu/flow/controller/level_painter.h"

namespace trov::menu::flow {
namespace {

constexpr std::size_t kMaxLevels = 2;
constexpr float kLevelDepth = 1000;

bool enabled_by(const MenuController::ItemHook<bool>& hook, const Level& level,
                const MblItem& item) {
    return !hook || hook(level.name, item);
}

}  // namespace

// The page is looked up before anything changes, so a missing one leaves the open pages and the
// finished state as they were.
bool MenuController::open(std::string_view page, std::string_view focus) {
    if (!set_.page(page).layout()) {
        log_missing_page(page);
        return false;
    }
    finished_ = false;
    waits_.uncover();
    last_page_ = focus;
    build(std::string(page), last_page_, false);
    return true;
}

bool MenuController::popup(std::string_view page) {
    if (levels_.empty() || busy() || !set_.page(page).layout()) {
        return false;
    }
    outbox_.sound("ok");
    build(std::string(page), {}, true);
    return true;
}

void MenuController::tick(std::uint16_t pad) {
    ++ticks_;
    for (Level& level : levels_) {
        level.animate(ticks_);
    }
    // The blink stands still while the confirm flash plays.
    if (!waits_.flashing() && !levels_.empty()) {
        levels_.back().step_blink();
    }
    waits_.end_fade_in(ticks_);

    const bool listening = !busy() && !finished_ && !ignore_control_;
    // The pad is read even when the menu is not listening, so that its held bits stay current.
    // Otherwise a button pressed during a page change and still down afterwards would count as
    // newly pressed on the new page.
    const PadReading::Fresh fresh = pad_.read(pad, listening);
    // Waits go on even when the menu is finished or ignores control; input gets its turn on ticks
    // without one.
    if (busy()) {
        carry_out(waits_.step(top().is_scrolling()));
    } else if (listening && !levels_.empty()) {
        carry_out(input_.pad(levels_.back(), ticks_, fresh.pressed, fresh.dirs, pad_.held()));
    }
}

void MenuController::set_focus(int index) {
    // Without an open page items() is empty, so no index passes and levels_.back() is not reached.
    if (index >= 0 && index < std::ssize(items()) && index != focus()) {
        levels_.back().jump_to(index, ticks_);
    }
}

bool MenuController::set_focus(std::string_view name) {
    const int index = top().find_item(name);
    set_focus(index);
    // True also when the item already had the focus and nothing moved.
    return index >= 0;
}

void MenuController::set_choice(std::string_view name, int index) {
    set_choice(page_name(), name, index);
}

void MenuController::set_choice(std::string_view page, std::string_view name, int index) {
    choices_.set(page, name, index);
}

int MenuController::choice(std::string_view name) const {
    return choices_.get(page_name(), name);
}

void MenuController::set_layer(std::string_view name, int value) {
    if (!levels_.empty()) {
        levels_.back().forced[std::string(name)] = value;
    }
}

void MenuController::emit(MenuEvent::Kind kind, std::string action, std::string item, int value) {
    outbox_.emit({kind, std::move(action), page_name(), std::move(item), value});
}

std::vector<ElementDraw> MenuController::draw_list() const {
    std::vector<ElementDraw> list;
    const ConfirmFlash flash = waits_.confirm_flash();
    for (const Level& level : levels_) {
        const bool top = &level == &levels_.back();
        // Depths start at 0 for the page and at 1000 for a popup. The flash goes to the top level
        // alone, since that is where the confirmed item is.
        paint_level(list, level,
                    {.now = ticks_,
                     .base_depth = (&level - levels_.data()) * kLevelDepth,
                     .top = top,
                     .show_items = !(top && ignore_control_),
                     .flash = top ? flash : ConfirmFlash{},
                     .is_enabled =
                         [&](const MblItem& item) { return enabled_by(enabled_hook, level, item); },
                     .choice_of =
                         [&](const MblItem& item) { return choices_.get(level.name, item.name); }});
    }
    // Covers join before the sort, so they take their place by depth like the other requests.
    waits_.add_covers(list, ticks_);
    sort_by_depth(list);
    return list;
}

bool MenuController::item_enabled(int index) const {
    return index >= 0 && index < std::ssize(items()) &&
           enabled_by(enabled_hook, top(), *items()[index].item);
}

float MenuController::layer_fade_alpha(int layer, const Element& element) const {
    if (levels_.empty()) {
        return 1;
    }
    const LayerInst* instance = top().layers.live(layer);
    // A layer with a live instance fades from that instance's birth, any other from the opening of
    // the page.
    return fade_alpha(element, instance ? instance->born : top().opened, ticks_);
}

// The new level is complete, focus included, before the old ones go, so focus_link may still refer
// to a string that they own.
void MenuController::build(std::string page, std::string_view focus_link, bool as_popup) {
    Level level = open_level(set_, std::move(page), ticks_, filter_hook);
    level.jump_to(initial_focus(level, focus_link, {focus_hook, focus_name_hook}), ticks_);
    if (level.page.layout() && ignores_control(*level.page.layout())) {
        ignore_control_ = true;
    }
    // Read here because the level is moved from below.
    const bool fade_in = level.flags & MblPage::kFadeIn;
    // A popup keeps the bottom page and replaces a popup already open: two levels shrink to one
    // before the push. A page clears them all.
    levels_.resize(as_popup ? std::min(levels_.size(), kMaxLevels - 1) : 0);
    levels_.push_back(std::move(level));
    waits_.opened(ticks_, fade_in);
    // Comes after the push, because emit names the top page, which must be the new one.
    emit(MenuEvent::Kind::page_opened);
}

void MenuController::carry_out(const PageWaits::Due& due) {
    switch (due.kind) {
    case PageWaits::Due::Kind::perform:
        perform(due.op, due.page);
        break;
    case PageWaits::Due::Kind::clear:
        levels_.clear();
        break;
    case PageWaits::Due::Kind::reopen:
        build(due.page, due.focus, false);
        break;
    case PageWaits::Due::Kind::none:
        break;
    }
}

void MenuController::run_item(const MblItem& item, int index) {
    if (!item.action.empty()) {
        emit(MenuEvent::Kind::item_run, item.action, item.name, index);
    }
    switch (item.kind()) {
    case ItemKind::open:
    case ItemKind::popup:
        // An item without a link does nothing beyond its event.
        if (!item.link.empty()) {
            start_feedback(item.kind() == ItemKind::open ? Op::open : Op::popup, item.link, index);
        }
        break;
    case ItemKind::finish:
        start_feedback(Op::finish, {}, index);
        break;
    case ItemKind::back:
        start_feedback(Op::back, {}, index);
        break;
    default:
        break;
    }
}

void MenuController::start_feedback(Op op, const std::string& target, int item) {
    const std::uint16_t feedback = top().flags & MblPage::kConfirmFeedback;
    outbox_.sound(feedback != 0 ? "next" : "ok");
    // Without feedback flags the operation takes effect within this call; otherwise the waits hold
    // it until a tick hands it back to carry_out.
    if (feedback == 0) {
        perform(op, target);
        return;
    }
    waits_.flash(op, target, feedback, item);
}

void MenuController::perform(Op op, const std::string& target) {
    switch (op) {
    case Op::open:
        // The bottom page is remembered, not the popup on top of it, so going back from the target
        // leads to a full page.
        last_page_ = levels_.front().name;
        change_page(target, last_page_);
        break;
    case Op::popup:
        build(target, {}, true);
        break;
    case Op::finish:
        finish(FinishKind::item);
        break;
    case Op::back:
        // Silent, since start_feedback has already played a sound for the item.
        cancel(true);
        break;
    }
}

// Both strings are taken by value: callers pass names that belong to the levels, which may be
// cleared here. If leave_for returns false the pages go now, otherwise they stay up until the
// waits ask for the clearing.
void MenuController::change_page(std::string page, std::string focus_link) {
    const bool fade_out = top().flags & MblPage::kFadeOut;
    if (!waits_.leave_for(std::move(page), std::move(focus_link), fade_out)) {
        levels_.clear();
    }
}

void MenuController::cancel(bool silent) {
    const bool in_popup = levels_.size() == kMaxLevels;
    // A popup has no back target; the empty string also gives it the "return" sound.
    const std::string target = in_popup ? std::string() : back_target(set_, top(), last_page_);
    if (!silent) {
        outbox_.sound(target.empty() ? "return" : "cancel");
    }
    if (in_popup) {
        // The page below comes back with its focus as it was, and no event is sent.
        levels_.pop_back();
        return;
    }
    if (const MblPage* mbl = page().mbl; mbl && !mbl->back_action.empty()) {
        emit(MenuEvent::Kind::back_action, mbl->back_action);
    }
    if (target.empty()) {
        finish(FinishKind::cancelled);
    } else {
        // The page being left serves as focus link, so the focus lands on the item that leads to
        // it.
        change_page(target, page_name());
    }
}

void MenuController::finish(FinishKind kind) {
    // Stops the input but leaves the levels open, so the last page can still be drawn.
    finished_ = true;
    if (kind == FinishKind::cancelled) {
        emit(MenuEvent::Kind::exited, page().mbl ? page().mbl->back_action : std::string());
    } else if (const ItemState* state = focused()) {
        emit(MenuEvent::Kind::finished, state->item->action, state->item->name, top().focus);
    } else {
        emit(MenuEvent::Kind::finished, {}, {}, top().focus);
    }
}

}  // namespace trov::menu::flow
