/*
 * Turns menu events of the title, career and settings pages into page changes, save pages and race
 * requests. An `item_run` event stores the picked race in `race_code_`; a later `finished` event
 * puts that code into the request, and when a race list opens again `race_page_focus_now` turns
 * the same code into a cursor position and clears it. The career's hooks are optional throughout,
 * and a missing one leaves its part out. `handle_title` and `handle_pages` pass events through
 * `hook_event` and use its answer to decide what the flow still has to do.
 */
#include "menu/flow/career/career_flow.h"

#include <algorithm>

#include "menu/files/by_name.h"
#include "menu/files/career_page_names.h"
#include "menu/files/page_names.h"
#include "menu/flow/arcade/arcade_flow.h"
#include "menu/flow/controller/menu_controller.h"
#include "menu/flow/hooks/zv_mode_hooks.h"
#include "menu/flow/menu_set.h"
#include "menu/flow/pad_bits.h"

namespace trov::menu::flow {
namespace {

bool any_action(const std::vector<MblItem>& items, std::string_view action) {
    return std::ranges::any_of(items,
                               [action](const MblItem& item) { return item.action == action; });
}

// Takes names under the series prefix with exactly two slashes and no capital letter from A to Z;
// pages ending in "_entry" belong to a single race and are refused.
bool is_race_page(std::string_view page) {
    if (page.size() < 2 || !page.starts_with(page::kSeries) || page.ends_with("_entry")) {
        return false;
    }
    const auto slashes = std::ranges::count(page, '/');
    const bool upper = std::ranges::any_of(page, [](char c) { return c >= 'A' && c <= 'Z'; });
    return slashes == 2 && !upper;
}

std::string up_to_last_underscore(const std::string& item) {
    const std::size_t last = item.rfind('_');
    return last == std::string::npos ? item : item.substr(0, last);
}

// Steps the last character without a carry, so "09" becomes "0:". `race_page_focus` still reads
// that as 10, because ':' lies ten above '0'.
std::string advanced(std::string item) {
    if (!item.empty()) {
        ++item.back();
    }
    return item;
}

}  // namespace

// The page name narrows the choice and the items' actions settle it. The size test must come
// first, since `substr(6)` throws on a shorter name. A page that lists both race actions counts as
// a championship.
RacePageHook race_page_hook(std::string_view page, const std::vector<MblItem>& items) {
    if (page.size() >= 6 && page.starts_with(page::kLicenceTests) &&
        page.substr(6).find('/') == std::string_view::npos) {
        return any_action(items, "go_license") ? RacePageHook::license : RacePageHook::none;
    }
    if (is_race_page(page)) {
        if (any_action(items, "set_race_code_champ")) {
            return RacePageHook::championship;
        }
        return any_action(items, "set_race_code") ? RacePageHook::race : RacePageHook::none;
    }
    return RacePageHook::none;
}

// Reads the focus from the digits that end the code. For a championship ending in "03", kind 4
// gives 3 + 1 = 4; kind 2 was already advanced to "04" when stored and also gives 4. A race ending
// in '3' gives 3, and a licence test ending in '1' to '8' gives 0 to 7. Codes that are empty or
// too short give 0, not -1.
int race_page_focus(RacePageHook hook, std::string_view code, int kind) {
    const int c1 = code.size() >= 2 ? static_cast<unsigned char>(code[code.size() - 2]) : 0;
    const int c2 = code.empty() ? 0 : static_cast<unsigned char>(code.back());
    switch (hook) {
    case RacePageHook::championship: {
        if (code.size() < 2) {
            return 0;
        }
        const int focus = (c1 - 48) * 10 + (c2 - 48) + (kind == 2 ? 0 : 1);
        return std::max(focus, 0);
    }
    case RacePageHook::race:
        return code.empty() || c2 <= 48 ? 0 : c2 - 48;
    case RacePageHook::license:
        return c2 >= '1' && c2 <= '8' ? c2 - 49 : 0;
    case RacePageHook::none:
        break;
    }
    return -1;
}

// The code serves one return: after it is cleared, the next visit to a race list gets focus 0
// unless another race is picked. A page that isn't found or has no hook gives -1 and keeps the
// code for a later page.
int CareerFlow::race_page_focus_now(const MenuSet& set, const std::string& page) {
    const MblPage* flow = find_by_name(set.mbl().pages, page);
    if (!flow) {
        return -1;
    }
    const RacePageHook hook = race_page_hook(page, flow->items);
    if (hook == RacePageHook::none) {
        return -1;
    }
    const int focus = race_page_focus(hook, race_code_, race_code_kind_);
    race_code_.clear();
    return focus;
}

bool CareerFlow::take_expert_settings(bool career_active) {
    const auto& hook = zv_mode_hooks().take_expert_settings;
    // Tests `career_active` first, so the hook is not called, and nothing is taken from it,
    // outside the career.
    return career_active && hook && hook();
}

// Only a `finished` event that the hook handled stops here, and its page reopens on the same item.
// Other events go on to `handle_zv` even when handled, so the picked race is still remembered.
void CareerFlow::handle_title(const MenuEvent& event) {
    if (hook_event(event) && event.kind == MenuEvent::Kind::finished) {
        core_.open_control("zv_mode", event.page, event.value);
    } else {
        handle_zv(event);
    }
}

bool CareerFlow::tap(float x, float y, std::uint16_t& injected_pad) {
    const auto& hook = zv_mode_hooks().tap;
    const int taken = hook ? hook(*core_.controller(), x, y) : 0;
    // The hook answers 0 for a miss; any other value means a panel took the tap, and 2 also
    // presses confirm for the player.
    if (taken == 2) {
        injected_pad = pad::kConfirm;
    }
    return taken != 0;
}

bool CareerFlow::hover(float x, float y) {
    const auto& hook = zv_mode_hooks().hover;
    const int taken = hook ? hook(*core_.controller(), x, y) : 0;
    if (taken == 2) {
        core_.sound("select");
    }
    return taken != 0;
}

void CareerFlow::attach(const ReadFn& read_file, const std::string& language) {
    if (zv_mode_hooks().attach && !attached_) {
        // Set only once the hook exists, so a call made before that doesn't use up the single
        // attach.
        attached_ = true;
        zv_mode_hooks().attach(read_file, language);
    }
}

void CareerFlow::handle_zv(const MenuEvent& event) {
    switch (event.kind) {
    case MenuEvent::Kind::item_run:
        remember_race(event);
        break;
    case MenuEvent::Kind::back_action:
        if (event.action == "set_focus_replay_theater") {
            core_.focus_title_item(TitleItem::replay_theater);
        }
        break;
    case MenuEvent::Kind::finished:
        finish(event);
        break;
    case MenuEvent::Kind::exited:
        exit(event);
        break;
    default:
        break;
    }
}

// Must run before the `finished` event of the same pick, whose request reads `race_code_`. Actions
// that don't set the kind leave the earlier one in place.
void CareerFlow::remember_race(const MenuEvent& event) {
    const std::string& action = event.action;
    if (action == "set_race_code") {
        race_code_ = event.item;
        race_code_kind_ = 4;
    } else if (action == "set_race_code_spot") {
        race_code_ = event.item;
        race_code_kind_ = 3;
    } else if (action == "set_race_code_info") {
        // Drops the last part of the item name: "a_b_c" is stored as "a_b", and a name without an
        // underscore is kept whole.
        race_code_ = up_to_last_underscore(event.item);
    } else if (action == "set_race_code_champ") {
        race_code_ = advanced(event.item);
        race_code_kind_ = 2;
    } else if (action == "clear_race_code") {
        race_code_.clear();
    } else if (action == "go_license" || action == "go_machine_test") {
        race_code_ = event.item;
    } else if (action == "go_free_run") {
        race_code_ = "ATAF0001";
    }
}

void CareerFlow::save_page(SavePage::Mode mode, const FlowTarget& back, const FlowTarget& done,
                           std::string title) {
    if (links_.open_save_page) {
        links_.open_save_page(mode, back, done, true, std::move(title));
    }
}

void CareerFlow::finish(const MenuEvent& event) {
    const std::string& action = event.action;
    const FlowTarget here = {"zv_mode", event.page, event.value};
    if (action == "go_arcade_menu") {
        core_.focus_title_item(title_focus_after(action));
        arcade_.enter();
        core_.switch_control("arcade", page::kArcadeTop, -1);
    } else if (action == "go_sitemap") {
        // The site map opens first, so a race to resume starts from it and comes back to it.
        core_.open_control("zv_mode", page::kSiteMap, -1);
        if (const auto& resume = zv_mode_hooks().resume_request) {
            if (std::optional<GameRequest> request = resume()) {
                core_.request_race(std::move(*request), {"zv_mode", page::kSiteMap, -1});
            }
        }
    } else if (action == "go_save_game_menu" || action == "go_load_game_menu" ||
               action == "go_file_operation") {
        // The title focus has to change before `title` is built, because the target copies the
        // focus of that moment.
        core_.focus_title_item(title_focus_after(action));
        const FlowTarget title = {"zv_mode", page::kTitle, core_.title_focus()};
        const SavePage::Mode mode = action == "go_save_game_menu"   ? SavePage::Mode::save_game
                                    : action == "go_load_game_menu" ? SavePage::Mode::load_game
                                                                    : SavePage::Mode::manage;
        save_page(mode, title, title);
    } else if (action == "go_save_in_home") {
        save_page(SavePage::Mode::save_game, here, here);
    } else if (action == "go_trade") {
        // Backing out returns to this page, while a finished load goes on to the trade page.
        save_page(SavePage::Mode::load_garage, here, {"zv_mode", page::kGarageTrade, -1}, "Trade");
    } else if (action == "go_option") {
        core_.focus_title_item(title_focus_after(action));
        core_.switch_control("option", page::kOptionsTop, 0);
    } else if (action == "go_race" || action == "go_license" || action == "go_machine_test" ||
               action == "go_free_run" || action == "go_preview") {
        request_career_race(event);
    } else if (action == "go_replay_theater" || action == "go_demonstration") {
        core_.focus_title_item(title_focus_after(action));
        if (links_.open_theater) {
            links_.open_theater(action == "go_demonstration" ? 1 : 0);
        }
    } else if (action == "go_logger") {
        core_.focus_title_item(title_focus_after(action));
        if (links_.open_logger) {
            links_.open_logger();
        }
    } else {
        not_implemented(event);
    }
}

// The target to come back to is worked out apart from the request. A preview returns to the item
// under the cursor; an "_entry" page gives way to its `back` page, if it names one, while
// `request.page` still holds the entry page. The prepare hook runs last, so it sees the filled
// request and can change it, but not the way back.
void CareerFlow::request_career_race(const MenuEvent& event) {
    GameRequest request;
    request.action = event.action;
    request.code = event.action == "go_machine_test" ? event.item : race_code_;
    request.page = event.page;
    FlowTarget back = {"zv_mode", event.page, -1};
    if (event.action == "go_preview") {
        const MenuController* controller = core_.controller();
        back.focus = controller ? controller->focus() : -1;
    } else if (event.page.size() >= 7 && event.page.ends_with("_entry") && core_.set()) {
        const MblPage* page = find_by_name(core_.set()->mbl().pages, event.page);
        if (page && !page->back.empty()) {
            back.page = page->back;
        }
    }
    if (const auto& prepare = zv_mode_hooks().prepare_request) {
        prepare(request);
    }
    core_.request_race(std::move(request), std::move(back));
}

// Logs the action, or the item when the action is empty, then puts the player somewhere usable:
// most pages reopen on the same item, while the title and the replay theater lead to the title
// with the matching item focused.
void CareerFlow::not_implemented(const MenuEvent& event) {
    const std::string& named = event.action.empty() ? event.item : event.action;
    core_.log("not implemented: " + named + " (page " + event.page + ")");
    if (event.page != page::kTitle && event.page != page::kReplayTheater) {
        core_.open_control("zv_mode", event.page, event.value);
        return;
    }
    if (event.page == page::kTitle) {
        core_.focus_title_item(event.value);
    } else {
        core_.focus_title_item(TitleItem::replay_theater);
    }
    core_.switch_control("zv_mode", page::kTitle, core_.title_focus());
}

void CareerFlow::exit(const MenuEvent& event) {
    if (event.page == page::kGarageTrade) {
        core_.open_control("zv_mode", page::kHomePage, -1);
        return;
    }
    // Only these two ways out move the title's cursor to the career; other exits keep the focus
    // set earlier.
    if (event.action == "go_top" || event.page == page::kSiteMap) {
        core_.focus_title_item(TitleItem::career);
    }
    core_.open_control("zv_mode", page::kTitle, core_.title_focus());
}

// Log lines, sounds and the input lock are passed on whether or not the hook handled the event.
// The lock is only switched on here.
bool CareerFlow::hook_event(const MenuEvent& event) {
    const ZvModeHooks& hooks = zv_mode_hooks();
    if (!hooks.on_event) {
        return false;
    }
    std::vector<std::string> lines;
    const bool handled = hooks.on_event(event, lines);
    for (const std::string& line : lines) {
        core_.log(line);
    }
    if (hooks.take_sounds) {
        for (std::string& name : hooks.take_sounds()) {
            core_.sound(std::move(name));
        }
    }
    if (hooks.take_input_lock && hooks.take_input_lock() && core_.controller()) {
        core_.controller()->set_ignore_control(true);
    }
    return handled;
}

void CareerFlow::handle_pages(const MenuEvent& event) {
    const bool files = event.action == "go_load" || event.action == "go_save";
    // Loading and saving settings go straight to the save page and never reach `hook_event`; both
    // ways out lead back to this item.
    if (core_.control() == "setting" && event.kind == MenuEvent::Kind::finished && files &&
        zv_mode_hooks().save_page_files) {
        const FlowTarget here = {"setting", event.page, event.value};
        links_.open_save_page(
            event.action == "go_load" ? SavePage::Mode::load_setting : SavePage::Mode::save_setting,
            here, here, true, {});
        return;
    }
    const bool handled = hook_event(event);
    if (event.kind == MenuEvent::Kind::exited) {
        core_.request_close();
        return;
    }
    if (event.kind != MenuEvent::Kind::finished) {
        return;
    }
    // Finishing a settings page without an action closes the menu, even if the hook handled the
    // event.
    if (core_.control() == "setting" && event.action.empty()) {
        core_.request_close();
        return;
    }
    if (!handled) {
        core_.log("not implemented: " + event.action + " (page " + event.page + ")");
    }
    // Held as a copy, so the name stays the same while `open_control` changes what is open.
    const std::string control = core_.control();
    core_.open_control(control, event.page, event.value);
    // Comes after the page has reopened, and fetches the controller anew, so that the popup lands
    // on the page now showing.
    if (handled && zv_mode_hooks().take_popup && core_.controller()) {
        if (const std::string popup = zv_mode_hooks().take_popup(); !popup.empty()) {
            core_.controller()->popup(popup);
        }
    }
}

}  // namespace trov::menu::flow
