/*
 * Runs the pre-race and quick menus: it loads a page for the run, fills in its texts and rows, and
 * turns choices into commands that the race screen carries out. Opening a menu loads the page
 * first and fills it afterwards, keeping the run's facts for later choices. In each frame `update`
 * takes a choice from the player or else from the script, and sends it to `root_command` or
 * `page_command` by the page it was made on. Panels have their own path through `update_panel`.
 * Whether the menu is up, and which panel replaces it, are separate states, so closing one does
 * not change the other.
 */
#include "race/screen/menus/quick_menus.h"

#include <algorithm>

#include "app/ui/input/menu_input.h"
#include "core/log/log.h"
#include "game/results/menu_time.h"
#include "menu/files/page_names.h"
#include "text/codec.h"

namespace trov::race_screen {
namespace {

using Kind = QuickCommand::Kind;
using race::QuickAction;

constexpr const char* kFallbackPage = "qm_arc_result1.pmb";

QuickCommand command(Kind kind) {
    return {.kind = kind};
}

/// What an action that moves nothing in the menu asks of the screen.
std::optional<Kind> plain_kind(QuickAction action) {
    switch (action) {
    case QuickAction::free_run:
        return Kind::free_run;
    case QuickAction::save_ghost:
        return Kind::save_ghost;
    case QuickAction::save_replay:
        return Kind::save_replay;
    case QuickAction::load_ghost:
        return Kind::load_ghost;
    case QuickAction::records:
        return Kind::records;
    case QuickAction::logger:
        return Kind::logger;
    case QuickAction::save_game:
        return Kind::save_game;
    // No value means that the menu itself has to react, which `root_command` leaves to
    // `move_menu`.
    default:
        return std::nullopt;
    }
}

}  // namespace

// The arguments are kept so that the items can be installed again from inside the menu, as the
// demo choice does.
void QuickMenus::install_items(race::RunKind kind, bool career_car, bool dirt_course) {
    kind_ = kind;
    career_car_ = career_car;
    dirt_course_ = dirt_course;
    // `visit` works on a copy, so `items_` stays as the end of the run left it and repeated
    // installs start from the same state.
    race::QuickMenuItems visited = items_;
    visited.visit(kind, career_car, dirt_course);
    quick_menu_.set_items(visited);
}

void QuickMenus::fill_licence(const QuickMenuOpen& open) {
    quick_menu_.texts["qm_license_name"] = open.licence_title;
    if (open.vfs != nullptr) {
        quick_menu_.add_page_layout(*open.vfs, open.renderer,
                                    licence_page_name(open.licence_code, open.run.vexlin_menus),
                                    open.region);
    }
    for (int medal = 0; medal < 3; ++medal) {
        // A target of zero or less, such as the default -1, leaves its text untouched. The test
        // also comes before the cast, which would turn -1 into a huge unsigned time.
        if (open.licence_times[medal] > 0) {
            quick_menu_.texts[kLicenceTimeElements[medal]] =
                race::menu_time_text(static_cast<std::uint32_t>(open.licence_times[medal]));
        }
    }
    quick_menu_.texts[kLicenceBestElement] =
        licence_best_text(open.licence_best_medal, open.licence_best_time);
}

// Called only once a page has loaded, by both ways of opening. The copy in `run_` is what
// `career_setting` reads later, when the opening data is no longer at hand.
void QuickMenus::fill_common(const QuickMenuOpen& open) {
    run_ = open.run;
    install_items(open.kind, open.career_car, open.dirt_course);
    if (open.run.licence) {
        fill_licence(open);
    }
    // Pages shared by the two menus show the laps after the run as well as before it.
    if (open.laps > 0) {
        quick_menu_.marker_texts["qm_laps"] = laps_text(open.laps, open.lap_word, open.laps_word);
    }
}

bool QuickMenus::open_prerace(const QuickMenuOpen& open) {
    // Both flags are up while the page loads and go down together on failure, so a failed opening
    // leaves neither set.
    open_ = prerace_mode_ = true;
    if (open.vfs == nullptr || open.fonts == nullptr ||
        !quick_menu_.load(*open.vfs, open.renderer, *open.fonts, quick_menu_layout(open.run, true),
                          open.region)) {
        open_ = prerace_mode_ = false;
        return false;
    }
    fill_common(open);
    // A licence test has no field list, so it stops here and `kept_rows_` keeps what it held
    // before.
    if (open.run.licence) {
        return true;
    }
    if (open.run.has_field) {
        std::vector<race::ResultRow> rows = open.rows;
        for (race::ResultRow& row : rows) {
            // Blanking comes before the practice times are filled in; the other way round would
            // wipe them. In a championship, or without practice times, the blanks stay.
            row.time = race::kBlankMenuTime;
        }
        const bool championship = open.run.from_menu && open.run.championship_round >= 1;
        if (!championship && !open.practice_times.empty()) {
            race::practice_list_times(rows, open.practice_times);
        }
        for (const race::ResultRow& row : rows) {
            log_message(LogLevel::info, "Race pre-race list: %-40s %s%s%s",
                        text::game_text_to_utf8(row.name).c_str(),
                        race::logged_time_text(row.time).c_str(), row.points.empty() ? "" : " ",
                        text::game_text_to_utf8(row.points).c_str());
        }
        // The rows are copied here before the next line moves them away. `open_quick` hands this
        // copy to the result list.
        kept_rows_ = rows;
        quick_menu_.rows = std::move(rows);
    }
    return true;
}

bool QuickMenus::open_quick(const QuickMenuOpen& open) {
    prerace_mode_ = false;
    open_ = true;
    // The null checks come first because the calls dereference both pointers. The fallback page is
    // tried only when the run's own page fails.
    const bool loaded =
        open.vfs != nullptr && open.fonts != nullptr &&
        (quick_menu_.load(*open.vfs, open.renderer, *open.fonts, quick_menu_layout(open.run, false),
                          open.region) ||
         quick_menu_.load(*open.vfs, open.renderer, *open.fonts, kFallbackPage, open.region));
    if (!loaded) {
        // A menu without a page would take every frame and offer no way out.
        log_message(LogLevel::warning, "Quick menu: no page could be loaded; leaving the race");
        open_ = false;
        return false;
    }
    fill_common(open);
    // Latched rows are shown as they are when present, even if that list is empty. Otherwise the
    // list is built by the run's rule from its rows, with the rows kept from the pre-race menu
    // passed along.
    quick_menu_.rows = open.latched_rows
                           ? *open.latched_rows
                           : race::result_menu_list(quick_result_list(open.run), open.finished,
                                                    open.rows, kept_rows_);
    for (const race::ResultRow& row : quick_menu_.rows) {
        log_message(LogLevel::info, "Race result: %-40s %s",
                    text::game_text_to_utf8(row.name).c_str(),
                    race::logged_time_text(row.time).c_str());
    }
    return true;
}

std::optional<float> QuickMenus::draw_page(SDL_Renderer* renderer, const SDL_FRect& frame) {
    quick_menu_.draw(renderer, frame);
    return quick_menu_.text_bottom();
}

// The page's own sounds come first, then those added by scripted choices. Both are handed over
// once, so a second call does not repeat the scripted ones.
std::vector<std::string> QuickMenus::take_sounds() {
    std::vector<std::string> sounds = quick_menu_.take_sounds();
    sounds.insert(sounds.end(), sounds_.begin(), sounds_.end());
    sounds_.clear();
    return sounds;
}

std::optional<race::QuickMenu::Choice> QuickMenus::scripted_choice() {
    // Like a player, a script chooses once the page has come in.
    if (script_.empty() || quick_menu_.busy()) {
        return std::nullopt;
    }
    // The name leaves the script before it is tried, so one that the page does not have is dropped
    // and the next call goes on with the following name.
    const std::string item = take_scripted_item(script_);
    quick_menu_.focus(item);
    // Reading the focus back is how an item that is missing from this page is noticed.
    if (quick_menu_.focused() != item) {
        return std::nullopt;
    }
    if (!quick_menu_.item_enabled(item)) {
        sounds_.emplace_back("disable");
        log_message(LogLevel::info, "Quick menu: %s is disabled", item.c_str());
        // An empty choice makes `update` do nothing this frame, the same as no choice; the script
        // goes on in a later frame.
        return race::QuickMenu::Choice{};
    }
    // The item is on the page shown, which is the root but after an item that opened its own
    // page, such as the exit's confirmation.
    return race::QuickMenu::Choice{item, quick_menu_.page(), quick_menu_.action(item)};
}

void QuickMenus::take_keys_at(int frame) {
    // Only the directly following frame counts as unbroken. After frame 41, frame 42 keeps the
    // held keys, while frame 45 blocks them until they are let go.
    if (frame != keys_frame_ + 1) {
        quick_menu_.block_held_keys();
    }
    keys_frame_ = frame;
}

QuickCommand QuickMenus::update(std::uint16_t keys, double dt) {
    // Tried before the keys are handled, so the dialog is already up when this frame's keys
    // arrive. The request is cleared only when the page really opens; otherwise it is tried again
    // in the next frame.
    if (ghost_dialog_pending_ && quick_menu_.on_root() &&
        quick_menu_.open_page(menu::page::kGhostDialog)) {
        ghost_dialog_pending_ = false;
    }
    race::QuickMenu::Choice choice = quick_menu_.update(keys, dt);
    bool scripted = false;
    // The script is asked only when the player chose nothing, so a player's choice wins and uses
    // up no scripted item.
    if (choice.item.empty()) {
        if (const std::optional<race::QuickMenu::Choice> next = scripted_choice()) {
            choice = *next;
            scripted = !choice.item.empty();
        }
    }
    if (choice.item.empty()) {
        return {};
    }
    QuickCommand result =
        choice.page == menu::page::kQuickMenuRoot ? root_command(choice) : page_command(choice);
    // Set last, because the functions above build their command from scratch and know nothing of
    // where the choice came from.
    result.scripted = scripted;
    return result;
}

// Both the page and the action must match, since the same action can mean something else on
// another page. Anything else gives an empty command. `stop_behind` and `restore` stay false for
// choices made here.
QuickCommand QuickMenus::page_command(const race::QuickMenu::Choice& choice) {
    const QuickAction action = race::quick_menu_action(choice.action);
    if (choice.page == menu::page::kExitSure && action == QuickAction::exit) {
        exit_confirmed_ = true;
        open_ = false;
        return command(Kind::leave);
    }
    if (choice.page == menu::page::kGhostDialog && action == QuickAction::yes) {
        return command(Kind::take_ghost);
    }
    return {};
}

bool QuickMenus::opens_link(const race::QuickMenu::Choice& choice) {
    // The controller opens an item's own page as it reports the choice; only when it did not is
    // the link followed here.
    if (!quick_menu_.on_root()) {
        // Being off the root page already proves that the item's page was opened, so opening it
        // again is avoided.
        return true;
    }
    const std::string link = quick_menu_.link(choice.item);
    return !link.empty() && quick_menu_.open_page(link);
}

// A career car is required in both cases. On top of that the run is either a "go_" mode started
// from the menu and not a quick race, or one with the Vexlin menus.
bool QuickMenus::career_setting() const {
    const bool career_event = run_.from_menu && run_.mode.starts_with("go_") && !run_.quick_race;
    return career_car_ && (career_event || run_.vexlin_menus);
}

QuickCommand QuickMenus::root_command(const race::QuickMenu::Choice& choice) {
    const QuickAction action = race::quick_menu_action(choice.action);
    QuickCommand result;
    // Records, logger and options leave what runs behind the menu alone. `restore` is decided
    // separately: records gives no stop but a restore, while start gives a stop and no restore.
    result.stop_behind = action != QuickAction::records && action != QuickAction::logger &&
                         action != QuickAction::option;
    result.restore = action != QuickAction::start;
    const std::optional<Kind> plain = plain_kind(action);
    // `move_menu` changes the menu's state, so it must run only for actions that `plain_kind` does
    // not cover.
    result.kind = plain ? *plain : move_menu(action, choice);
    return result;
}

Kind QuickMenus::move_menu(QuickAction action, const race::QuickMenu::Choice& choice) {
    switch (action) {
    case QuickAction::start:
        open_ = prerace_mode_ = false;
        return Kind::start;
    case QuickAction::replay:
        // Only `open_` is dropped; `prerace_mode_` stays, so that `replay_refused` can bring the
        // same menu back.
        open_ = false;
        return Kind::replay;
    case QuickAction::demo:
        // Must be cleared before the install below, which copies `items_` into the menu;
        // afterwards the page would still offer the replay.
        items_.replay = false;
        demo_shown_ = true;
        install_items(kind_, career_car_, dirt_course_);
        return Kind::demo;
    case QuickAction::option:
        open_panel(QuickPanel::options);
        return Kind::none;
    case QuickAction::setting:
        if (career_setting()) {
            return Kind::setting;
        }
        open_panel(QuickPanel::settings);
        return Kind::none;
    case QuickAction::next_session:
        open_ = false;
        return Kind::leave;
    case QuickAction::exit:
        // Without a confirmation page to open, the exit takes effect at once, and
        // `exit_confirmed_` stays unset because only `page_command` sets it.
        if (!opens_link(choice)) {
            open_ = false;
            return Kind::leave;
        }
        return Kind::none;
    default:
        if (!opens_link(choice)) {
            log_message(LogLevel::warning, "Quick menu: item %s has no action (%s)",
                        choice.item.c_str(), choice.action.c_str());
        }
        return Kind::none;
    }
}

void QuickMenus::open_panel(QuickPanel panel) {
    quick_menu_state_ = panel;
    // The other panels have no cursor of their own, so for them the old row is left alone.
    if (panel == QuickPanel::options || panel == QuickPanel::settings) {
        option_cursor_ = 0;
    }
}

bool QuickMenus::update_panel(const MenuInput& input, OptionState& options,
                              const std::vector<CameraChoice>& cameras, bool split_screen) {
    const bool back =
        input.was_pressed(PadButton::Triangle) || input.was_pressed(PadButton::Circle);
    // Closing comes before everything else, so a direction pressed in the same frame changes no
    // option. Cross closes only the records panel; in the other two it changes the current row.
    if (back || (quick_menu_state_ == QuickPanel::records && input.was_pressed(PadButton::Cross))) {
        close_panel();
        return false;
    }
    if (quick_menu_state_ != QuickPanel::options && quick_menu_state_ != QuickPanel::settings) {
        return false;
    }
    // The cast relies on the check above and on options and settings having the values 1 and 2 in
    // both enums.
    const auto panel = static_cast<OptionPanel>(quick_menu_state_);
    const auto rows =
        static_cast<std::int32_t>(option_rows(options, panel, split_screen, cameras).size());
    // The cursor stops at the ends instead of wrapping. Without split screen there are 5 rows, so
    // it stops at 4 and the split case cannot be reached; on the settings panel it stays at 0.
    option_cursor_ = std::clamp(option_cursor_ + input.vertical(), 0, rows - 1);
    const int h = input.horizontal();
    if (h == 0 && !input.was_pressed(PadButton::Cross)) {
        return false;
    }
    // Cross alone counts as a step of +1, so it moves to the next camera and flips the other rows.
    return change_option(options, option_cursor_, h != 0 ? h : 1, cameras);
}

}  // namespace trov::race_screen
