#include "menu/flow/controller/menu_controller.h"

#include <algorithm>
#include <utility>

#include "core/log/log.h"
#include "menu/flow/controller/fades.h"
#include "menu/flow/controller/level_painter.h"

namespace trov::menu::flow {
namespace {

constexpr std::size_t kMaxLevels = 2;
constexpr int kSettleTicks = 10;
constexpr int kClosingTicks = 16;
constexpr int kReopenTicks = 2;
constexpr int kFadeInTicks = 30;
constexpr float kLevelDepth = 1000;
constexpr float kPageFadeDepth = 10000;

int feedback_ticks(std::uint16_t feedback) {
    return feedback == MblPage::kConfirmSheen ? 26 : 30;
}

void log_missing_page(std::string_view page) {
    log_message(LogLevel::warning, "menu: no such page [%s]", std::string(page).c_str());
}

bool ignores_control(const Page& page) {
    const auto asks_for_it = [](const Element& widget) {
        return widget.widget_class() == "ignore_control";
    };
    return std::ranges::any_of(page.layers, [&](const Layer& layer) {
        return layer.name == kDefaultLayer && std::ranges::any_of(layer.widgets, asks_for_it);
    });
}

ElementDraw black_cover(float alpha) {
    return {.alpha = std::clamp(alpha, 0.0f, 1.0f),
            .effect = MenuEffect::fill,
            .has_box = true,
            .box = kWholeCanvas,
            .depth = kPageFadeDepth};
}

}  // namespace

bool MenuController::open(std::string_view page, std::string_view focus) {
    if (!set_.page(page).layout()) {
        log_missing_page(page);
        return false;
    }
    finished_ = false;
    finish_kind_ = FinishKind::cancelled;
    closing_ = -1;
    last_page_ = focus;
    build(std::string(page), last_page_, false);
    return true;
}

bool MenuController::popup(std::string_view page) {
    if (levels_.empty() || busy() || !set_.page(page).layout()) {
        return false;
    }
    sound("ok");
    build(std::string(page), {}, true);
    return true;
}

void MenuController::tick(std::uint16_t pad) {
    ++ticks_;
    for (Level& level : levels_) {
        level.animate(ticks_);
    }
    if (pending_ != Pending::feedback && !levels_.empty()) {
        levels_.back().step_blink();
    }
    if (fade_in_start_ && ticks_ - *fade_in_start_ >= kFadeInTicks) {
        fade_in_start_.reset();
    }

    const std::uint16_t pressed = pad & ~pad_;
    const std::uint16_t dirs = repeater_.step(pad, pressed);
    const bool listening = !busy() && !finished_ && !ignore_control_;
    pad_ = pad;
    pressed_ = listening ? pressed : 0;
    dirs_ = listening ? dirs : 0;
    if (busy()) {
        advance_pending();
    } else if (listening && !levels_.empty()) {
        handle_input(pressed, dirs);
    }
}

void MenuController::set_focus(int index) {
    if (index >= 0 && index < std::ssize(items()) && index != focus()) {
        levels_.back().jump_to(index, ticks_);
    }
}

bool MenuController::set_focus(std::string_view name) {
    const int index = top().find_item(name);
    set_focus(index);
    return index >= 0;
}

void MenuController::set_choice(std::string_view name, int index) {
    set_choice(page_name(), name, index);
}

void MenuController::set_choice(std::string_view page, std::string_view name, int index) {
    choices_[choice_key(page, name)] = index;
}

int MenuController::choice(std::string_view name) const {
    return stored_choice(page_name(), name);
}

int MenuController::stored_choice(std::string_view page, std::string_view item) const {
    const auto entry = choices_.find(choice_key(page, item));
    return entry != choices_.end() ? entry->second : 0;
}

std::string MenuController::choice_key(std::string_view page, std::string_view item) {
    return std::string(page).append("\x1F").append(item);
}

void MenuController::set_layer(std::string_view name, int value) {
    if (!levels_.empty()) {
        levels_.back().forced[std::string(name)] = value;
    }
}

void MenuController::emit(MenuEvent::Kind kind, std::string action, std::string item, int value) {
    events.push_back({kind, std::move(action), page_name(), std::move(item), value});
}

std::vector<ElementDraw> MenuController::draw_list() const {
    std::vector<ElementDraw> list;
    for (const Level& level : levels_) {
        add_level_draws(list, level, &level == &levels_.back());
    }
    if (closing_ >= 0) {
        list.push_back(black_cover(closing_ / (kClosingTicks - 1.0f)));
    }
    if (fade_in_start_) {
        list.push_back(
            black_cover(1 - static_cast<float>(ticks_ - *fade_in_start_) / kFadeInTicks));
    }
    sort_by_depth(list);
    return list;
}

void MenuController::add_level_draws(std::vector<ElementDraw>& list, const Level& level,
                                     bool top) const {
    ConfirmFlash flash;
    if (top && pending_ == Pending::feedback) {
        flash = {feedback_item_, feedback_, feedback_ticks(feedback_) - countdown_ + 1};
    }
    paint_level(
        list, level,
        {.now = ticks_,
         .base_depth = (&level - levels_.data()) * kLevelDepth,
         .top = top,
         .show_items = !(top && ignore_control_),
         .flash = flash,
         .is_enabled = [&](const MblItem& item) { return is_enabled(level, item); },
         .choice_of = [&](const MblItem& item) { return stored_choice(level.name, item.name); }});
}

bool MenuController::item_enabled(int index) const {
    return index >= 0 && index < std::ssize(items()) && is_enabled(top(), *items()[index].item);
}

bool MenuController::is_enabled(const Level& level, const MblItem& item) const {
    return !enabled_hook || enabled_hook(level.name, item);
}

float MenuController::layer_fade_alpha(int layer, const Element& element) const {
    if (levels_.empty()) {
        return 1;
    }
    const LayerInst* instance = top().layers.live(layer);
    return fade_alpha(element, instance ? instance->born : top().opened, ticks_);
}

const Level& MenuController::level_at(int index) const {
    static const Level kNoLevel;
    return index >= 0 && index < std::ssize(levels_) ? levels_[index] : kNoLevel;
}

void MenuController::build(std::string page, std::string_view focus_link, bool as_popup) {
    Level level = make_level(std::move(page));
    level.jump_to(initial_focus(level, focus_link), ticks_);
    if (level.page.layout() && ignores_control(*level.page.layout())) {
        ignore_control_ = true;
    }
    if (level.flags & MblPage::kFadeIn) {
        fade_in_start_ = ticks_;
    }
    levels_.resize(as_popup ? std::min(levels_.size(), kMaxLevels - 1) : 0);
    levels_.push_back(std::move(level));
    wait(Pending::settle, kSettleTicks);
    emit(MenuEvent::Kind::page_opened);
}

Level MenuController::make_level(std::string page) const {
    Level level{.name = std::move(page), .opened = ticks_};
    level.page = set_.page(level.name);
    const MblPage* mbl = level.page.mbl;
    if (mbl) {
        level.flags = mbl->flags;
        if (!mbl->backdrop.empty()) {
            level.backdrop = set_.page(mbl->backdrop);
        }
    }
    const Page* layout = level.page.layout();
    if (!layout) {
        log_missing_page(level.name);
        level.flags |= MblPage::kCancel;  // There is nothing to see, so there must be a way out.
    } else if (mbl) {
        for (const MblItem& item : mbl->items) {
            std::optional<ItemState> state = ItemState::of(item, *layout);
            if (state && (!filter_hook || filter_hook(level.name, item))) {
                level.items.push_back(std::move(*state));
            }
        }
    }
    return level;
}

int MenuController::initial_focus(const Level& level, std::string_view focus_link) const {
    const int last = std::max(static_cast<int>(level.items.size()) - 1, 0);
    if (const int index = focus_hook ? focus_hook(level.name) : -1; index >= 0) {
        return std::min(index, last);
    }
    if (const std::string name = focus_name_hook ? focus_name_hook(level.name) : "";
        !name.empty()) {
        return std::max(level.find_item(name), 0);
    }
    const auto linking = std::ranges::find_if(
        level.items, [&](const ItemState& state) { return state.item->link == focus_link; });
    return focus_link.empty() || linking == level.items.end() ? 0 : linking - level.items.begin();
}

void MenuController::wait(Pending step, int ticks) {
    pending_ = step;
    countdown_ = ticks;
}

void MenuController::advance_pending() {
    if (pending_ == Pending::feedback && top().is_scrolling()) {
        return;
    }
    if (pending_ == Pending::closing) {
        ++closing_;
    }
    if (--countdown_ > 0) {
        return;
    }
    switch (std::exchange(pending_, Pending::idle)) {
    case Pending::feedback:
        feedback_item_ = -1;
        perform(pending_op_, pending_page_);
        break;
    case Pending::closing:
        levels_.clear();
        wait(Pending::reopen, kReopenTicks);
        break;
    case Pending::reopen:
        closing_ = -1;
        build(pending_page_, pending_focus_, false);
        break;
    default:
        break;
    }
}

void MenuController::run_item(const MblItem& item, int index) {
    if (!item.action.empty()) {
        emit(MenuEvent::Kind::item_run, item.action, item.name, index);
    }
    feedback_item_ = index;
    switch (item.kind()) {
    case ItemKind::open:
    case ItemKind::popup:
        if (!item.link.empty()) {
            start_feedback(item.kind() == ItemKind::open ? Op::open : Op::popup, item.link);
        }
        break;
    case ItemKind::finish:
        start_feedback(Op::finish, {});
        break;
    case ItemKind::back:
        start_feedback(Op::back, {});
        break;
    default:
        break;
    }
}

void MenuController::start_feedback(Op op, const std::string& target) {
    feedback_ = top().flags & MblPage::kConfirmFeedback;
    sound(feedback_ != 0 ? "next" : "ok");
    if (feedback_ == 0) {
        perform(op, target);
        return;
    }
    pending_op_ = op;
    pending_page_ = target;
    wait(Pending::feedback, feedback_ticks(feedback_));
}

void MenuController::perform(Op op, const std::string& target) {
    switch (op) {
    case Op::open:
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
        cancel(true);
        break;
    }
}

void MenuController::change_page(std::string page, std::string focus_link) {
    pending_page_ = std::move(page);
    pending_focus_ = std::move(focus_link);
    if (top().flags & MblPage::kFadeOut) {
        closing_ = 0;
        wait(Pending::closing, kClosingTicks);
    } else {
        levels_.clear();
        wait(Pending::reopen, kReopenTicks);
    }
}

void MenuController::cancel(bool silent) {
    const bool in_popup = levels_.size() == kMaxLevels;
    const std::string target = in_popup ? std::string() : back_target();
    if (!silent) {
        sound(target.empty() ? "return" : "cancel");
    }
    if (in_popup) {
        levels_.pop_back();
        return;
    }
    if (const MblPage* mbl = page().mbl; mbl && !mbl->back_action.empty()) {
        emit(MenuEvent::Kind::back_action, mbl->back_action);
    }
    if (target.empty()) {
        finish(FinishKind::cancelled);
    } else {
        change_page(target, page_name());
    }
}

/// Empty when cancelling leaves the menu.
std::string MenuController::back_target() const {
    if (!page().layout()) {
        return set_.page(last_page_).layout() ? last_page_ : std::string();
    }
    const std::string back = page().mbl ? page().mbl->back : std::string();
    if (back == "exit" && !set_.page(back).layout()) {
        return {};
    }
    return back == "return" && !last_page_.empty() ? last_page_ : back;
}

void MenuController::finish(FinishKind kind) {
    finished_ = true;
    finish_kind_ = kind;
    if (kind == FinishKind::cancelled) {
        emit(MenuEvent::Kind::exited, page().mbl ? page().mbl->back_action : std::string());
    } else if (const ItemState* state = focused()) {
        emit(MenuEvent::Kind::finished, state->item->action, state->item->name, top().focus);
    } else {
        emit(MenuEvent::Kind::finished, {}, {}, top().focus);
    }
}

}  // namespace trov::menu::flow
