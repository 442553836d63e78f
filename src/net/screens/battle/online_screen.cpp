#include "net/screens/battle/online_screen.h"
#include "game/career/zv_mode.h"

#include "app/app.h"
#include "app/presence/presence.h"
#include "app/ui/ui.h"
#include "app/updates/updates.h"
#include "core/ini.h"
#include "game/data/zv_data.h"
#include "menu/career/zv_mode_session.h"
#include "net/screens/online/rules_in_force.h"
#include "net/session/session.h"
#include "net/version/update_rules.h"

namespace trov {

OnlineScreen::OnlineScreen()
    : OnlineLobby(net::online()), script_(OnlineScript::from_environment()) {
    course_picker_.title = "The host chooses the course";
    course_picker_.back_label = "{Triangle}: back to the lobby";
}

OnlineScreen::~OnlineScreen() = default;

std::unique_ptr<Screen> make_online_lobby_screen() {
    return std::make_unique<OnlineScreen>();
}

// The screen.

void OnlineScreen::update(App& app, double) {
    if (!initialised_) {
        first_frame(app);
    }
    lobby_update(app.menu_input);
}

void OnlineScreen::render(App&, Ui& ui) {
    lobby_render(ui);
}

void OnlineScreen::on_event(App& app, const SDL_Event& event) {
    lobby_event(app.menu_input, event);
}

TouchLayout OnlineScreen::touch_layout() const {
    if (editor.keyboard().is_open()) {
        return TouchLayout::none;
    }
    return page == car_page || page == course_page ? TouchLayout::menu : TouchLayout::none;
}

bool OnlineScreen::clickable(float x, float y) const {
    // The lobby asks the side pages, whose answers may load what they show.
    return const_cast<OnlineScreen*>(this)->lobby_clickable(x, y);
}

bool OnlineScreen::presence(App&, PresenceText& text) {
    const net::Session& lobby = session();
    if (page != 0 && lobby.is_open() && (lobby.hosting() || lobby.self_id() >= 0)) {
        text.details = "Online battle lobby";
        text.state = lobby.hosting() ? "Hosting" : "Waiting for the race";
        text.party_size = static_cast<int>(lobby.roster().size());
        text.party_max = 16;
        return true;
    }
    text.details = "Online battle";
    text.state = "Finding a race";
    return true;
}

// Small hooks.

IniDocument& OnlineScreen::config() {
    return app_->config;
}

void OnlineScreen::save_config() {
    if (app_) {
        app_->save_config();
    }
}

SDL_Window* OnlineScreen::window() {
    return app_ ? app_->window : nullptr;
}

bool OnlineScreen::game_keyboard() {
    return app_ && use_game_keyboard(*app_, false);
}

void OnlineScreen::leave_screen() {
    if (app_) {
        app_->pop();
    }
}

bool OnlineScreen::update_required() {
    return updates().required();
}

std::string OnlineScreen::update_text() {
    std::string text = "Update required to play online";
    const net::GameVersion& latest = updates().latest;
    if (latest != net::GameVersion{}) {
        text += ": version " + latest.number();
    }
    return text;
}

void OnlineScreen::open_update_dialog() {
    updates().open_dialog(net::UpdatePrompt::required);
}

void OnlineScreen::note_update_required(const net::UpdateRequired& notice) {
    if (app_) {
        updates().note_required(*app_, notice);
    }
}

std::string OnlineScreen::start_hint() {
    return "i.LINK Battle over the internet or a LAN";
}

std::vector<LobbyRow> OnlineScreen::start_rows() {
    return {lobby_row_of(0, "Stability control (ASM)", rows_.asm_on ? "On" : "Off", true, true),
            lobby_row_of(1, "Traction control (TCS)", rows_.tcs_on ? "On" : "Off", true, true)};
}

void OnlineScreen::start_row_action(std::int32_t id, int) {
    bool& flag = id == 0 ? rows_.asm_on : rows_.tcs_on;
    flag = !flag;
}

std::string OnlineScreen::default_server() {
    return app_ ? app_->config.get_or("online", "server") : std::string();
}

std::string OnlineScreen::roster_label() {
    if (choice_.cars.empty()) {
        return {};
    }
    const int last = static_cast<int>(choice_.cars.size()) - 1;
    return choice_.cars[static_cast<std::size_t>(std::clamp(choice_.car, 0, last))].id;
}

std::int32_t OnlineScreen::roster_paint() {
    return choice_.paint & 0xFF;
}

std::int32_t OnlineScreen::shown_ghost_ms() {
    return session().hosting() ? race.ghost_ms : session().settings().ghost_ms;
}

std::optional<std::string> OnlineScreen::take_discord_join() {
    return discord_status().client().take_join();
}

// What the parts read.

CarChoice::Sources OnlineScreen::sources() const {
    const game::ZvModeSession* career = game::zv_mode_session();
    return {db_, app_ ? app_->vfs.get() : nullptr, career ? &career->mode : nullptr};
}

LobbyRows::Context OnlineScreen::context() {
    net::Session& lobby = session();
    const CarChoice::Sources from = sources();
    const std::string course = race.course_label();
    const game::CarRules in_force = rules_of({lobby, rules_.rules, course, db_});
    const int room = grid_sizes_.room(from.vfs, course, lobby.roster().size());
    const bool vexlin = from.career && from.career->data->game_kind == 1;
    LobbyRows::Context view{lobby, choice_,    from,   program_.get(), in_force, rules_.tire_wear,
                            room,  my_ready(), vexlin, disc_problem_};
    if (app_) {
        view.paints = [this](const PickerCar& entry) { return picker_.paints(*app_, entry); };
        view.paint_rgb = [this](const std::string& label, int paint) {
            return paint_rgb(label, paint);
        };
    }
    return view;
}

std::optional<std::uint32_t> OnlineScreen::paint_rgb(const std::string& label, int paint) {
    const data::Car* known = db_.car(label);
    if (!app_ || !known) {
        return std::nullopt;
    }
    PickerCar entry;
    entry.id = label;
    entry.model = db_.model_of(*known);
    const std::vector<PaintInfo> paints = picker_.paints(*app_, entry);
    if (paint < 0 || paint >= static_cast<int>(paints.size())) {
        return std::nullopt;
    }
    return paints[static_cast<std::size_t>(paint)].rgb;
}

}  // namespace trov
