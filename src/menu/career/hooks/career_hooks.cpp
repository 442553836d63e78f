/*
 * Connects the career to the menu through one record of hooks. install_zv_mode_menu registers the
 * record, and the attach hook later stores the file reader and language and starts the session.
 * The small adapters here mostly hand over values that other career code left in menu_state(),
 * clearing them as they go. When an environment variable asks for it, attach also installs a
 * handler that answers game requests with an invented win.
 */
#include "menu/career/hooks/career_hooks.h"

#include "core/log/log.h"
#include "core/process/environment.h"
#include "game/career/zv_mode.h"
#include "menu/career/actions/career_events.h"
#include "menu/career/actions/career_frames.h"
#include "menu/career/actions/career_input.h"
#include "menu/career/career_log.h"
#include "menu/career/career_menu_state.h"
#include "menu/career/draws/extra_draws.h"
#include "menu/career/pages/career_items.h"
#include "menu/career/pages/career_shows.h"
#include "menu/career/pages/career_widgets.h"
#include "menu/career/pages/expert_panel.h"
#include "menu/career/races/career_arcade.h"
#include "menu/career/races/career_attract.h"
#include "menu/career/races/career_races.h"
#include "menu/career/races/career_results.h"
#include "menu/career/saves/save_page_backend.h"
#include "menu/career/session_start.h"
#include "menu/career/texts/widget_texts.h"
#include "menu/career/vexlin/vexlin_menu.h"
#include "menu/mods/mod_menu_patches.h"

namespace trov::game {
namespace {

constexpr float kFakeRaceMetres = 3000;
constexpr double kFakeRaceSeconds = 60.0;

bool fake_races_wanted() {
    const std::optional<std::string> value = env("TROV_ZVMODE_FAKE_RACE");
    // Unset, empty or starting with '0' means no, anything else means yes: "1" and "false" both
    // switch it on, "0" and "01" do not.
    return value && !value->empty() && !value->starts_with('0');
}

// The hook's own message list is left untouched; the messages on_event produces go to the career's
// log file instead.
bool career_event(const menu::flow::MenuEvent& event, std::vector<std::string>&) {
    std::vector<std::string> messages;
    const bool handled = zv_menu::on_event(event, messages);
    zv_menu::to_log_file(messages);
    return handled;
}

// Like the other take_ hooks built on std::exchange, this returns the pending value and resets it
// in one step, so one event's sounds are not delivered twice.
std::vector<std::string> take_event_sounds() {
    return std::exchange(zv_menu::menu_state().event_sounds, {});
}

bool take_input_lock() {
    return std::exchange(zv_menu::menu_state().input_lock_wanted, false);
}

std::string take_setting_popup() {
    return std::exchange(zv_menu::menu_state().setting_popup, {});
}

std::string take_movie() {
    // Movies leave one per call in the order they were queued, so the caller has to ask again
    // until it gets an empty string.
    std::vector<std::string>& movies = zv_menu::menu_state().movies;
    if (movies.empty()) {
        return {};
    }
    std::string movie = std::move(movies.front());
    movies.erase(movies.begin());
    return movie;
}

bool take_expert_settings() {
    return std::exchange(zv_menu::menu_state().expert_changed, false);
}

int career_tap(menu::flow::MenuController& controller, float x, float y) {
    // The expert panel gets the tap first. Only a 0 from it passes the tap on to the garage, so
    // one tap never acts on both.
    const int expert = zv_menu::expert_panel_tap(controller, x, y);
    return expert != 0 ? expert : zv_menu::garage_tap(controller, x, y);
}

}  // namespace

/// Every slot in the record's order; the per-element draws stay empty, as the career adds none.
menu::flow::ZvModeHooks zv_mode_menu_hooks() {
    // C++20 requires designated initializers to follow the members' declaration order, so a new
    // hook must be inserted at its declared place. A slot left out keeps its default value.
    return {
        .attach = attach,
        .on_event = career_event,
        .take_sounds = take_event_sounds,
        .take_input_lock = take_input_lock,
        .intercept = zv_menu::intercept,
        .enabled = zv_menu::enabled,
        .listed = zv_menu::listed,
        .initial_item = zv_menu::initial_item,
        .widget_text = zv_menu::widget_text,
        .hide_art = zv_menu::hide_art,
        .on_frame = zv_menu::on_frame,
        .on_tick = zv_menu::on_tick,
        .prepare_request = zv_menu::prepare_request,
        .on_result = zv_menu::on_result,
        .next_request = zv_menu::next_request,
        .extra_draws = zv_menu::extra_draws,
        .next_presentation = zv_menu::next_presentation,
        .tap = career_tap,
        .hover = zv_menu::garage_hover,
        .take_popup = take_setting_popup,
        .name_backspace = zv_menu::name_backspace,
        .name_type = zv_menu::name_type,
        .name_cursor = zv_menu::name_cursor,
        .take_movie = take_movie,
        .attract_idle_frames = zv_menu::attract_idle_frames,
        .attract_demo = zv_menu::attract_demo,
        .on_arcade_result = zv_menu::on_arcade_result,
        .arcade_entries = zv_menu::arcade_entries,
        .map_input = zv_menu::map_input,
        .expert_panel_key = zv_menu::expert_panel_key,
        .take_expert_settings = take_expert_settings,
        .arcade_expert_text = zv_menu::arcade_expert_text,
        .arcade_parts = zv_menu::arcade_parts,
        .arcade_image = zv_menu::arcade_image,
        .arcade_specs = zv_menu::arcade_specs,
        .arcade_gauges = zv_menu::arcade_gauges,
        .arcade_colors = zv_menu::arcade_colors,
        .arcade_disabled = zv_menu::arcade_disabled,
        .resume_request = zv_menu::resume_request,
        .arcade_prepare = zv_menu::arcade_prepare,
        .save_page_files = zv_menu::save_page_files,
        .save_run = zv_menu::save_run,
        .save_closed = zv_menu::save_closed,
    };
}

// Only hands the hooks over; starting the session waits until the menu calls the attach slot,
// because the reader and the language arrive there.
void install_zv_mode_menu() {
    install_mod_menu_patches();
    menu::flow::set_zv_mode_hooks(zv_mode_menu_hooks());
    install_vexlin_menu();
}

void attach(const ReadFn& read, const std::string& language) {
    zv_menu::MenuState& menus = zv_menu::menu_state();
    menus.read_file = read;
    menus.language = language;
    std::string error;
    // The reader and language above stay stored even when the start fails. A failure is logged as
    // a warning and returns early, so the fake race handler is not installed without game data.
    if (!zv_menu::start_session(read, &error)) {
        log_message(LogLevel::warning, "vi vedu: no game data: %s", error.c_str());
        return;
    }
    if (fake_races_wanted()) {
        menu::flow::set_game_request_handler(fake_race_handler);
    }
}

// Builds a finished win from the request alone. Action, code and record code are echoed back, and
// the field is the player plus the requested opponents, so 5 opponents make 6 cars with the player
// in position 1.
menu::flow::GameResult fake_race_result(const menu::flow::GameRequest& request) {
    menu::flow::GameResult result;
    result.action = request.action;
    result.code = request.code;
    result.record_code = request.record_code;
    result.finished = true;
    result.position = 1;
    result.cars = 1 + static_cast<int>(request.opponents.size());
    result.time = kFakeRaceSeconds;
    result.best_lap = -1;
    // Without a condition in the request, the wear, distance and garage index fields keep their
    // defaults.
    if (request.has_condition) {
        // The game:: qualifier is needed: the new variable is already in scope in its own
        // initializer and would hide the function of the same name.
        const sim::EngineCondition driven = game::driven(request.condition, kFakeRaceMetres);
        result.has_condition = true;
        result.condition_count = static_cast<int>(driven.odometer);
        result.condition_wear = driven.engine;
        result.condition_oil = driven.oil;
        // Taken from the two odometer readings rather than the constant, so the distance follows
        // what driven() really added; the cast drops any fraction.
        result.distance = static_cast<int>(driven.odometer - request.condition.odometer);
        result.garage_index = request.garage_index;
    }
    // A licence test reports medal 0, a real medal, since -1 is the value that stands for none in
    // the saved licences. Other actions report that no test was taken.
    result.medal = request.action == "go_license" ? 0 : menu::flow::GameResult::kNoLicenceTest;
    return result;
}

// The result is posted before the handler returns, so no race is run and the App goes unused.
bool fake_race_handler(const menu::flow::GameRequest& request, App&) {
    menu::flow::post_game_result(fake_race_result(request));
    return true;
}

}  // namespace trov::game
