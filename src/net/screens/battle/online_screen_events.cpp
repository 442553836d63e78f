/*
 * Reacts to what the session reports: it moves downloads along, keeps the CPU lineup and the open
 * car picker in step with the lobby, and turns the start of a race into a pushed race screen. The
 * host builds the lineup and sends it, while a client takes it over from the session. A finished
 * download can rebuild the whole car list, after which the former choice is looked up again.
 * Finished downloads and race starts need the application and end early without it.
 */
#include "app/app.h"
#include "core/ini.h"
#include "core/log.h"
#include "core/strings.h"
#include "game/career/zv_mode.h"
#include "game/online/digest/online_car_here.h"
#include "game/online/online_car_paint.h"
#include "game/online/online_car_record.h"
#include "net/screens/battle/online_screen.h"
#include "net/screens/online/rules_in_force.h"
#include "net/session/session.h"
#include "race/screen/race_screen.h"
#include "screens/pickers/picker_car_lists.h"

namespace trov {
namespace {

// Ids 0x80 to 0x9E, both included, make 31 possible CPU cars.
constexpr std::uint8_t kFirstCpuId = 0x80;
constexpr std::uint8_t kLastCpuId = 0x9E;

// Gives "off", "show" or "ask". Case does not matter, so "Off" counts as off, and any other word,
// such as "hide", becomes "ask". Without an application the answer is "off".
std::string livery_setting(const App* app) {
    if (!app) {
        return "off";
    }
    const std::string value = to_lower(app->config.get_or("online", "liveries"));
    return value == "off" || value == "show" ? value : "ask";
}

}  // namespace

void OnlineScreen::side_frame() {
    // Leaves out pages 0, 2 and 3, so downloads move on while the lobby page 1 or a side page
    // above 3 is shown.
    if (page != 1 && page <= course_page) {
        return;
    }
    if (std::optional<std::string> status =
            downloads_.frame(session(), sources(), livery_setting(app_))) {
        set_status(std::move(*status), false);
    }
}

void OnlineScreen::on_session_event(const net::Event& event) {
    net::Session& lobby = session();
    switch (event.kind) {
    case net::Event::lobby_changed:
        if (lobby.hosting()) {
            // The lineup is rebuilt on a copy whose CPU cars were cleared, then compared with the
            // settings in force. Only a difference is pushed, so a lobby change that leaves the
            // lineup alone sends nothing.
            net::Settings copy = lobby.settings();
            copy.cpu_cars.clear();
            LobbyRows::Context view = context();
            cpu_.fill_settings(view, copy);
            const net::Settings& sent = lobby.settings();
            if (copy.cpu_cars != sent.cpu_cars || copy.cpu_ahead != sent.cpu_ahead) {
                push_settings();
            }
        }
        return;
    case net::Event::settings_arrived:
        // The host's own lineup is where these settings come from, so only a client copies them
        // into its view.
        if (!lobby.hosting()) {
            cpu_.sync_view(lobby);
        }
        // New settings can change rules.dirt and with it the cars' classes, so a picker that is
        // already open has to be grouped again.
        if (page == car_page && app_) {
            LobbyRows::Context view = context();
            assign_car_classes(
                choice_.cars, view.rules.dirt, [&](std::size_t car) -> const auto& {
                    return choice_.facts_at(view.sources, static_cast<int>(car));
                });
            picker_.regroup(*app_);
        }
        return;
    case net::Event::car_changed:
        // Only CPU ids matter to the lineup: a change for 0x80 is taken over, one for id 5 is
        // passed by.
        if (!lobby.hosting() && event.player >= kFirstCpuId && event.player <= kLastCpuId) {
            cpu_.sync_view(lobby);
        }
        return;
    case net::Event::package_received:
    case net::Event::package_failed: {
        if (!app_) {
            return;
        }
        const Downloads::Place place{db_, app_->vfs.get(), app_->mods_dir()};
        const std::optional<Downloads::Outcome> outcome = downloads_.finished(event, lobby, place);
        if (!outcome) {
            return;
        }
        // reload_cars() rescans the mods itself, so the plain rescan is only for an outcome that
        // leaves the car list alone.
        if (outcome->reload_cars) {
            reload_cars();
        } else if (outcome->rescan) {
            app_->rescan_mods();
        }
        set_status(outcome->status, outcome->error);
        return;
    }
    default:
        return;
    }
}

// Rebuilds the database and the car list, then finds the chosen car again by label and garage
// slot, because a car's index can shift when mods come or go. It needs app_ to be set.
void OnlineScreen::reload_cars() {
    std::string name;
    int garage = -1;
    if (!choice_.cars.empty()) {
        // The index is clamped into the list, so a choice of 12 among 10 cars reads entry 9.
        const int last = static_cast<int>(choice_.cars.size()) - 1;
        const PickerCar& current =
            choice_.cars[static_cast<std::size_t>(std::clamp(choice_.car, 0, last))];
        // The name is copied, because current refers into the list that is about to be rebuilt.
        // The arcade label goes before the id here and in the search below, so both sides compare
        // the same kind of name.
        name = current.arcade_label.empty() ? current.id : current.arcade_label;
        garage = current.garage_index;
    }
    app_->rescan_mods();
    db_ = data::CarDatabase{};
    if (app_->vfs) {
        load_cars(*app_);
    }
    // Searching from the end lets the last of several equal entries win.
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
    if (!app_ || !app_->vfs) {
        return false;
    }
    if (race.find_course(event.detail, -1) < 0) {
        // Racing some other course than the host's would give a race nobody else drives.
        log_message(LogLevel::warning, "Online: the host's course %s is not on this disc",
                    event.detail.c_str());
        set_status("The host's course " + event.detail + " is not on this disc", true);
        return false;
    }
    game::OnlineCar car = choice_.lobby_car(sources());
    // The digest has to be set before the car is encoded below, so that the record carries it.
    if (program_) {
        car.digest = game::online_car_digest(db_, *program_, car);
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
    log_message(LogLevel::info, "Online: race on %s, %d laps, %zu cars, ASM %s, TCS %s",
                event.detail.c_str(), event.laps, event.data.size(), launch.asm_on ? "on" : "off",
                launch.tcs_on ? "on" : "off");
    app_->push(race_screen::make_online_race_screen(launch));
    return true;
}

}  // namespace trov
