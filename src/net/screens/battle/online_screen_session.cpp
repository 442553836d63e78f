/*
 * Connects the lobby screen to the network session in both directions. Session events come in and
 * update the CPU view, the car list or the status line, while push_settings and announce_car send
 * the screen's own choices out. A host is the source of the settings and resends them when its CPU
 * lineup changes; a guest syncs its view from the session. start_race packs the chosen car into a
 * launch record and pushes the race screen.
 */
#include "app/app.h"
#include "core/config/online_keys.h"
#include "core/documents/ini.h"
#include "core/log/log.h"
#include "core/text/strings.h"
#include "game/online/car/online_car_paint.h"
#include "game/online/car/online_car_record.h"
#include "game/online/digest/online_car_here.h"
#include "net/screens/battle/online_screen.h"
#include "net/screens/battle/online_setup.h"
#include "net/session/session.h"
#include "race/screen/race_screen.h"

namespace trov {
namespace {

// Both ends are included, which gives 31 ids, 128 to 158.
constexpr std::uint8_t kFirstCpuId = 0x80;
constexpr std::uint8_t kLastCpuId = 0x9E;

std::string livery_setting(const App* app) {
    if (!app) {
        return "off";
    }
    // Case is ignored and unknown words fall back to "ask": "SHOW" gives "show", while "yes" gives
    // "ask". Without an app there is no config to read, so the answer is "off".
    const std::string value = to_lower(app->config.get_or(config::online::liveries));
    return value == "off" || value == "show" ? value : "ask";
}

}  // namespace

void OnlineScreen::session_opened(bool hosting) {
    // A new session holds no offers of the old one.
    choice_.forget_offers();
    // The host sends its settings before its car; a guest has only a car to announce.
    if (hosting) {
        push_settings();
    }
    announce_car();
}

void OnlineScreen::side_frame() {
    // Downloads advance on page 1 and on pages numbered above course_page; the other pages hold
    // them back.
    if (page != 1 && page <= course_page) {
        return;
    }
    if (std::optional<std::string> status =
            downloads_.frame(session(), view_.sources(), livery_setting(app_.app()))) {
        set_status(std::move(*status), false);
    }
}

void OnlineScreen::run_script() {
    using Command = ScriptRunner::Command;
    switch (script_runner_.frame(session(), fields, page, downloads_, view_)) {
    case Command::none:
        return;
    case Command::create:
        create();
        return;
    case Command::host:
        host();
        return;
    case Command::join:
        join();
        return;
    case Command::join_code:
        join_code();
        return;
    case Command::open_page:
        open_script_page();
        return;
    case Command::give_up:
        if (App* app = app_.app()) {
            // The failure is recorded before the quit is requested, so the scripted run ends with
            // its reason, including the last status text.
            app->fail_scripted_run("Online: the session ended before its race (" + status + ")");
            app->request_quit();
        }
        return;
    }
}

void OnlineScreen::on_session_event(const net::Event& event) {
    net::Session& lobby = session();
    switch (event.kind) {
    case net::Event::lobby_changed:
        if (lobby.hosting()) {
            // The CPU part is rebuilt on a copy and compared with what was last sent, so a lobby
            // change that leaves the lineup alone pushes nothing. The copied list is emptied first
            // so that it holds only what fill_settings puts in.
            net::Settings copy = lobby.settings();
            copy.cpu_cars.clear();
            LobbyRows::Context view = view_.context();
            cpu_.fill_settings(view, copy);
            const net::Settings& sent = lobby.settings();
            if (copy.cpu_cars != sent.cpu_cars || copy.cpu_ahead != sent.cpu_ahead) {
                push_settings();
            }
        }
        return;
    case net::Event::settings_arrived:
        if (!lobby.hosting()) {
            cpu_.sync_view(lobby);
        }
        regroup_car_picker();
        return;
    case net::Event::car_changed:
        // Only cars with a CPU id touch the lineup: a change for 0x81 syncs the view, one for
        // player 3 does not.
        if (!lobby.hosting() && event.player >= kFirstCpuId && event.player <= kLastCpuId) {
            cpu_.sync_view(lobby);
        }
        return;
    case net::Event::package_received:
    case net::Event::package_failed: {
        App* app = app_.app();
        if (!app) {
            return;
        }
        const Downloads::Place place{db_, app->vfs.get(), app->mods_dir()};
        const std::optional<Downloads::Outcome> outcome = downloads_.finished(event, lobby, place);
        if (!outcome) {
            return;
        }
        // reload_cars rescans the mods itself, so the plain rescan is needed only when the car
        // list stays as it is.
        if (outcome->reload_cars) {
            reload_cars();
        } else if (outcome->rescan) {
            app->rescan_mods();
        }
        set_status(outcome->status, outcome->error);
        return;
    }
    default:
        return;
    }
}

// Rebuilds the car database and list after new content arrived, then finds the chosen car again.
// Positions may shift in the new list, so the car is remembered by label and garage index. The app
// is used without a test; the caller has to make sure that it exists.
void OnlineScreen::reload_cars() {
    App& app = *app_.app();
    std::string name;
    int garage = -1;
    if (const PickerCar* current = choice_.chosen()) {
        // The name is copied because the rebuild replaces the list that current points into.
        name = current->arcade_label.empty() ? current->id : current->arcade_label;
        garage = current->garage_index;
    }
    app.rescan_mods();
    // Loading starts from an empty database, so no entries of the old one remain.
    db_ = data::CarDatabase{};
    if (app.vfs) {
        load_online_cars(app, db_, choice_);
    }
    // The search runs from the end, so the last of several equal entries wins: for A, B, A it
    // picks index 2. If nothing matches, the index is left as the rebuild set it.
    for (int i = static_cast<int>(choice_.cars.size()) - 1; i >= 0; --i) {
        const PickerCar& entry = choice_.cars[static_cast<std::size_t>(i)];
        const std::string& label = entry.arcade_label.empty() ? entry.id : entry.arcade_label;
        if (label == name && entry.garage_index == garage) {
            choice_.car = i;
            break;
        }
    }
}

bool OnlineScreen::start_race(const net::Event& event) {
    App* app = app_.app();
    if (!app || !app->vfs) {
        return false;
    }
    if (race.find_course(event.detail, -1) < 0) {
        // Racing some other course than the host's would give a race nobody else drives.
        log_message(LogLevel::warning, "Online: the host's course %s is not on this disc",
                    event.detail.c_str());
        set_status("The host's course " + event.detail + " is not on this disc", true);
        return false;
    }
    game::OnlineCar car = choice_.lobby_car(view_.sources());
    // The digest has to be in the car before encode_online_car turns it into the launch record.
    // Without a loaded program the car goes out with the digest it came with.
    if (disc_.program) {
        car.digest = game::online_car_digest(db_, *disc_.program, car);
    }
    race_screen::OnlineLaunch launch;
    launch.course = event.detail;
    launch.laps = event.laps;
    launch.car = car.label;
    launch.paint = game::online_car_local_paint(db_, car, "");
    launch.car_record = game::encode_online_car(car);
    launch.manual = rows_.manual;
    launch.asm_on = rows_.asm_on;
    launch.tcs_on = rows_.tcs_on;
    launch.scripted = script_.active;
    log_message(LogLevel::info, "Online: race on %s, %d laps, %zu cars, ASM %s, TCS %s",
                event.detail.c_str(), event.laps, event.data.size(), launch.asm_on ? "on" : "off",
                launch.tcs_on ? "on" : "off");
    app->push(race_screen::make_online_race_screen(launch));
    // The runner hears of the race only once the screen is pushed; the early returns above leave
    // it untold.
    script_runner_.race_started();
    return true;
}

// What the parts hand back.

void OnlineScreen::settings_changed() {
    push_settings();
}

// Builds the full settings from the screen's state each time instead of patching the old ones, so
// a new shared rule must be copied here to reach the guests. The session gets them before the car
// picker is regrouped.
void OnlineScreen::push_settings() {
    net::Settings settings;
    settings.course = race.course_label();
    settings.laps = race.laps;
    settings.ghost_ms = race.ghost_ms;
    const game::CarRules& rules = rules_.rules;
    settings.mods = rules.mods;
    settings.stock_only = rules.stock_only;
    // The narrowing is harmless for values from the config, which read_online_choices clamps to
    // 2000 here and to 5 or less for the four numbers below.
    settings.max_ps = static_cast<std::uint16_t>(rules.max_ps);
    settings.car_class = static_cast<std::uint8_t>(rules.car_class);
    settings.category = static_cast<std::uint8_t>(rules.category);
    settings.drive = static_cast<std::uint8_t>(rules.drive);
    settings.aspiration = static_cast<std::uint8_t>(rules.aspiration);
    settings.tires = rules.tires;
    settings.stock_settings = rules.stock_settings;
    settings.tire_wear = rules_.tire_wear;
    LobbyRows::Context view = view_.context();
    cpu_.fill_settings(view, settings);
    session().set_settings(settings);
    regroup_car_picker();
}

void OnlineScreen::regroup_car_picker() {
    App* app = app_.app();
    if (page == car_page && app) {
        // Classes are assigned before regrouping, so that the picker groups by current ones. On
        // other pages there is no list to refresh.
        view_.assign_car_classes();
        picker_.regroup(*app);
    }
}

void OnlineScreen::announce_car() {
    choice_.announce({view_.sources(), disc_.program.get(), session(),
                      [this](const std::string& text) { set_status(text, true); }});
}

}  // namespace trov
