/*
 * Turns what the lobby rows report into changes on the screen. An input goes to the rows with a
 * fresh context and comes back as a command, and carry acts on it: it opens a page, changes and
 * pushes the settings, announces the car or shows an error. Changes to the shared rules or the CPU
 * count end in push_settings, which sends them as one set. The screen's state is also gathered
 * here for the start check and for the saved config.
 */
#include "app/app.h"
#include "data/database/car_database.h"
#include "game/career/zv_mode.h"
#include "game/data/zv_data.h"
#include "net/screens/battle/online_screen.h"
#include "net/screens/online/rows/lobby_choices.h"
#include "net/screens/online/rules/start_check.h"
#include "net/session/session.h"
#include "screens/pickers/picker_sound.h"

namespace trov {

void OnlineScreen::row_action(std::int32_t value, int step, bool press) {
    LobbyRows::Context view = view_.context();
    carry(rows_.action(value, step, press, view));
}

void OnlineScreen::carry(const LobbyRows::Command& command) {
    using Kind = LobbyRows::Command::Kind;
    switch (command.kind) {
    case Kind::none:
        return;
    case Kind::open_cpu_page:
    case Kind::open_rules_page:
    case Kind::open_tires_page:
    case Kind::open_car_picker:
    case Kind::open_tune_page:
        open_row_page(command.kind);
        break;
    case Kind::push_settings:
        change_settings(command);
        return;
    case Kind::new_car: {
        LobbyRows::Context view = view_.context();
        // The tune is loaded before the announcement, so the car is not announced ahead of its
        // tune.
        LobbyRows::load_tune(view, app_.config());
        announce_car();
        return;
    }
    case Kind::announce:
        announce_car();
        return;
    case Kind::error:
        set_status(command.text, true);
        return;
    }
    // Only the page-opening commands get here, since the other kinds return inside the switch;
    // they alone play the "ok" sound.
    if (App* app = app_.app()) {
        picker_sound(*app, "ok");
    }
}

void OnlineScreen::open_row_page(LobbyRows::Command::Kind kind) {
    using Kind = LobbyRows::Command::Kind;
    switch (kind) {
    case Kind::open_cpu_page:
        // Without hosting, the CPU lineup belongs to the session, so the view is synced before the
        // page opens.
        if (!session().hosting()) {
            cpu_.sync_view(session());
        }
        cpu_.row = 0;
        cpu_.scroll = 0;
        roster.end_drag();
        open_page(cpu_page);
        return;
    case Kind::open_rules_page:
        rules_.rules_row = 0;
        open_page(rules_page);
        return;
    case Kind::open_tires_page:
        rules_.open_tires(page);
        open_page(tires_page);
        return;
    case Kind::open_car_picker:
        open_car_picker();
        return;
    case Kind::open_tune_page:
        tune_.row = 0;
        tune_.top = 0;
        roster.end_drag();
        open_page(tune_page);
        return;
    default:
        return;
    }
}

void OnlineScreen::change_settings(const LobbyRows::Command& command) {
    if (command.cpu_step) {
        LobbyRows::Context view = view_.context();
        cpu_.set_room(view.room);
        // With no room nothing is changed or pushed. The return also keeps the clamp below valid,
        // because its upper bound may not be under 0.
        if (view.room < 1) {
            return;
        }
        const int wanted = cpu_.grid.shown() + command.cpu_count;
        // With 3 cars shown, room for 3 and a step of 1, wanted is 4 and the count stays 3; a step
        // of -1 from 0 stays 0.
        cpu_.grid.count = std::clamp(wanted, 0, view.room);
    } else {
        rules_.tire_wear = !rules_.tire_wear;
    }
    push_settings();
}

std::string OnlineScreen::start_problem() {
    LobbyRows::Context view = view_.context();
    const game::ZvData* zv = view.sources.career ? view.sources.career->data.get() : nullptr;
    // The callbacks capture the local view by reference, so the check must not outlive this call.
    const StartCheck check{db_,
                           zv,
                           view.rules,
                           [this] { push_settings(); },
                           cpu_.grid.shown(),
                           [&](int place) {
                               return LobbyRows::cpu_car_problem(
                                   view, cpu_.grid.rows[static_cast<std::size_t>(place)].index);
                           },
                           grid_sizes_.size(view.sources.vfs, race.course_label()),
                           rules_.tire_wear,
                           view_.remote_cars()};
    // The qualifier is needed: a plain start_problem would name this member instead of the free
    // function.
    return trov::start_problem(check);
}

void OnlineScreen::remember_side(IniDocument& ini) {
    LobbyChoices choices;
    choices.car = choice_.chosen();
    choices.paint = choice_.paint;
    choices.manual = rows_.manual;
    choices.asm_on = rows_.asm_on;
    choices.tcs_on = rows_.tcs_on;
    choices.rules = rules_.rules;
    choices.tire_wear = rules_.tire_wear;
    choices.tires = choice_.tires;
    choices.tune = choice_.tune;
    choices.by_class = picker_.by_class();
    choices.allowed_only = picker_.filter_on();
    remember_lobby_choices(ini, choices);
    // attach_grids reads the grid back from the same "online_cpu" name, so the two have to agree.
    cpu_.grid.write(ini, "online_cpu");
}

}  // namespace trov
