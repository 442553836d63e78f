/*
 * Runs the online battle screen frame by frame: the first update loads the disc's physics, the
 * cars, the saved choices and the script, and each update then runs the lobby. Rendering, events
 * and click tests go on to the lobby, while the presence text is made from the session's state.
 * The constructor only wires the parts together, so whatever needs the application waits for
 * first_frame().
 */
#include "net/screens/battle/online_screen.h"

#include "app/app.h"
#include "app/presence/presence.h"
#include "app/updates/updates.h"
#include "core/documents/ini.h"
#include "core/log/log.h"
#include "game/online/car/online_car_tires.h"
#include "net/screens/battle/online_setup.h"
#include "net/session/session.h"
#include "net/version/update_rules.h"

namespace trov {

// The lobby is handed the screen's host, view and prompts before they are built; it calls none of
// them until the first frame.
OnlineScreen::OnlineScreen()
    : OnlineLobby(net::online(), {app_, view_, prompts_, *this, *this}),
      script_(OnlineScript::from_environment()),
      view_({app_, session(), race, db_, disc_, choice_, rows_, rules_, grid_sizes_, art_,
             turntable_, picker_}),
      prompts_(downloads_, session(), db_, script_),
      script_runner_(script_) {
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

// The car and course pickers get the menu controls. Other pages get none, and neither does a
// picker while the editor's keyboard is open.
TouchLayout OnlineScreen::touch_layout() const {
    if (editor.keyboard().is_open()) {
        return TouchLayout::none;
    }
    return OnlinePages::picker(page) ? TouchLayout::menu : TouchLayout::none;
}

bool OnlineScreen::clickable(float x, float y) const {
    // The lobby asks the side pages, whose answers may load what they show.
    return const_cast<OnlineScreen*>(this)->lobby_clickable(x, y);
}

bool OnlineScreen::presence(App&, PresenceText& text) {
    const net::Session& lobby = session();
    // A host counts as being in a lobby as soon as the session is open, a client only once it has
    // an id. Page 0 always reads as still finding a race.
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

// The order matters: cars and courses are loaded before the saved choices are read, the script is
// applied after those so that its values win, and the tune is loaded once the car is settled.
void OnlineScreen::first_frame(App& app) {
    initialised_ = true;
    disc_ = read_disc_physics(app, session());
    if (updates().required() && !script_.active) {
        updates().open_dialog(net::UpdatePrompt::required);
    }
    app_.attach(app);
    if (app.vfs) {
        load_online_cars(app, db_, choice_);
        race.courses = online_courses(*app.vfs, db_);
    }
    load_lobby_config("crestpark");
    read_online_choices(app.config, choice_, rows_, rules_, picker_);
    attach_cpu_grids(app, cpu_, choice_, db_, art_, picker_);
    apply_online_script(script_, fields, race, choice_, rules_, cpu_);
    LobbyRows::Context view = view_.context();
    LobbyRows::load_tune(view, app.config);
    // A negative value means that the script names no tires. The type is tried on a local car
    // first, so a refused one leaves choice_.tires as it was.
    if (script_.active && script_.tires >= 0) {
        game::OnlineCar car = choice_.car_at(view_.sources(), choice_.car, choice_.paint);
        if (game::set_online_car_tires(db_, car, script_.tires)) {
            choice_.tires = script_.tires;
        } else {
            log_message(LogLevel::warning, "Online: the car has no tire type %d", script_.tires);
        }
    }
    // An empty list does not close the screen; it shows an error status, with the database's own
    // error put before the general text.
    if (choice_.cars.empty()) {
        set_status(db_.error.empty() ? "No cars found on the disc"
                                     : "The car database did not load: " + db_.player_error(),
                   true);
    }
}

}  // namespace trov
