#include "menu/career/hooks/career_hooks.h"

#include "core/environment.h"
#include "core/log.h"
#include "game/career/zv_mode.h"
#include "menu/career/career_arcade.h"
#include "menu/career/career_attract.h"
#include "menu/career/career_events.h"
#include "menu/career/career_frames.h"
#include "menu/career/career_input.h"
#include "menu/career/career_items.h"
#include "menu/career/career_menu_state.h"
#include "menu/career/career_races.h"
#include "menu/career/career_results.h"
#include "menu/career/career_shows.h"
#include "menu/career/career_widgets.h"
#include "menu/career/draws/extra_draws.h"
#include "menu/career/expert_panel.h"
#include "menu/career/menu_autosave.h"
#include "menu/career/save_page_backend.h"
#include "menu/career/session_start.h"
#include "menu/career/texts/widget_texts.h"
#include "menu/career/vexlin_menu.h"
#include "menu/mods/mod_menu_patches.h"

namespace trov::game {
namespace {

constexpr float kFakeRaceMetres = 3000;
constexpr double kFakeRaceSeconds = 60.0;

bool fake_races_wanted() {
    const std::optional<std::string> value = env("TROV_ZVMODE_FAKE_RACE");
    return value && !value->empty() && !value->starts_with('0');
}

bool career_event(const menu::flow::MenuEvent& event, std::vector<std::string>&) {
    std::vector<std::string> messages;
    const bool handled = zv_menu::on_event(event, messages);
    zv_menu::to_log_file(messages);
    return handled;
}

std::vector<std::string> take_event_sounds() {
    return std::exchange(zv_menu::menu_state().event_sounds, {});
}

std::string take_setting_popup() {
    return std::exchange(zv_menu::menu_state().setting_popup, {});
}

std::string take_movie() {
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

void fill_session_slots(menu::flow::ZvModeHooks& hooks) {
    hooks.attach = attach;
    hooks.on_event = career_event;
    hooks.take_sounds = take_event_sounds;
    hooks.take_popup = take_setting_popup;
    hooks.take_movie = take_movie;
    hooks.take_expert_settings = take_expert_settings;
}

void fill_item_slots(menu::flow::ZvModeHooks& hooks) {
    hooks.intercept = zv_menu::intercept;
    hooks.enabled = zv_menu::enabled;
    hooks.listed = zv_menu::listed;
    hooks.initial_item = zv_menu::initial_item;
}

void fill_page_slots(menu::flow::ZvModeHooks& hooks) {
    hooks.hide_art = zv_menu::hide_art;
    hooks.widget_text = zv_menu::widget_text;
    hooks.extra_draws = zv_menu::extra_draws;
    hooks.on_frame = zv_menu::on_frame;
    hooks.on_tick = zv_menu::on_tick;
    hooks.tap = [](menu::flow::MenuController& controller, float x, float y) {
        const int expert = zv_menu::expert_panel_tap(controller, x, y);
        return expert != 0 ? expert : zv_menu::garage_tap(controller, x, y);
    };
    hooks.expert_panel_key = zv_menu::expert_panel_key;
    hooks.arcade_expert_text = zv_menu::arcade_expert_text;
    hooks.hover = zv_menu::garage_hover;
    hooks.name_backspace = zv_menu::name_backspace;
    hooks.name_cursor = zv_menu::name_cursor;
    hooks.map_input = zv_menu::map_input;
}

void fill_race_slots(menu::flow::ZvModeHooks& hooks) {
    hooks.prepare_request = zv_menu::prepare_request;
    hooks.on_result = zv_menu::on_result;
    hooks.next_request = zv_menu::next_request;
    hooks.next_presentation = zv_menu::next_presentation;
    hooks.resume_request = zv_menu::resume_request;
}

void fill_arcade_slots(menu::flow::ZvModeHooks& hooks) {
    hooks.on_arcade_result = zv_menu::on_arcade_result;
    hooks.arcade_entries = zv_menu::arcade_entries;
    hooks.arcade_parts = zv_menu::arcade_parts;
    hooks.arcade_image = zv_menu::arcade_image;
    hooks.arcade_specs = zv_menu::arcade_specs;
    hooks.arcade_gauges = zv_menu::arcade_gauges;
    hooks.arcade_colors = zv_menu::arcade_colors;
    hooks.arcade_disabled = zv_menu::arcade_disabled;
    hooks.arcade_prepare = zv_menu::arcade_prepare;
}

void fill_attract_slots(menu::flow::ZvModeHooks& hooks) {
    hooks.attract_idle_frames = zv_menu::attract_idle_frames;
    hooks.attract_demo = zv_menu::attract_demo;
}

void fill_save_slots(menu::flow::ZvModeHooks& hooks) {
    hooks.save_page_files = zv_menu::save_page_files;
    hooks.save_run = zv_menu::save_run;
    hooks.save_closed = zv_menu::save_closed;
}

}  // namespace

menu::flow::ZvModeHooks zv_mode_menu_hooks() {
    menu::flow::ZvModeHooks hooks;
    fill_session_slots(hooks);
    fill_item_slots(hooks);
    fill_page_slots(hooks);
    fill_race_slots(hooks);
    fill_arcade_slots(hooks);
    fill_attract_slots(hooks);
    fill_save_slots(hooks);
    return hooks;
}

void install_zv_mode_menu() {
    menu::flow::set_zv_mode_hooks(zv_mode_menu_hooks());
    install_vexlin_menu();
    install_mod_menu_patches();
}

void attach(const ReadFn& read, const std::string& language) {
    zv_menu::MenuState& menus = zv_menu::menu_state();
    menus.reader = read;
    menus.language = language;
    std::string error;
    if (!zv_menu::start_session(read, &error)) {
        log_message(LogLevel::warning, "vi vedu: no game data: %s", error.c_str());
        return;
    }
    if (fake_races_wanted()) {
        menu::flow::set_game_request_handler(fake_race_handler);
    }
}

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
    if (request.has_condition) {
        const sim::EngineCondition driven = ZvMode::driven(request.condition, kFakeRaceMetres);
        result.has_condition = true;
        result.condition_count = static_cast<int>(driven.odometer);
        result.condition_wear = driven.engine;
        result.condition_oil = driven.oil;
        result.distance = static_cast<int>(driven.odometer - request.condition.odometer);
        result.garage_index = request.garage_index;
    }
    result.medal = request.action == "go_license" ? 0 : menu::flow::GameResult::kNoLicenceTest;
    return result;
}

bool fake_race_handler(const menu::flow::GameRequest& request, App&) {
    menu::flow::post_game_result(fake_race_result(request));
    return true;
}

}  // namespace trov::game
