/*
 * Runs the lobby's side pages and the two pickers. Each frame the page shown is updated; the pages
 * hand back commands that carry() performs, while the pickers' results are handled in their own
 * frame methods. The car picker serves both the player and the CPU opponents, and cpu_slot_ says
 * whose car it is choosing, so the slot must be right before a result arrives. Changes that count
 * for the race are announced or pushed to the session and then remembered.
 */
#include <SDL3/SDL_events.h>

#include "app/app.h"
#include "app/ui/ui.h"
#include "game/career/zv_mode.h"
#include "net/screens/battle/online_screen.h"
#include "net/screens/lobby/parts/self_ready.h"
#include "net/session/session.h"
#include "screens/pickers/picker_car_lists.h"
#include "screens/pickers/picker_sound.h"

namespace trov {
namespace {

/// Why a car may not be chosen here; empty when it may.
using CarCheck = std::string (*)(LobbyRows::Context& context, int car);

/// The car picker's note on a car that the check refuses: `prefix` and the check's reason.
CarPicker::Note refusal_note(LobbyView& view, CarCheck check, std::string prefix) {
    // The context is gathered at each call, so the notes of an open picker follow rules that
    // change meanwhile. The view is held by reference and must outlive the returned function. A
    // car that passes gets an empty note, without the prefix.
    return [&view, check, prefix = std::move(prefix)](int car, int) -> std::string {
        LobbyRows::Context at = view.context();
        const std::string problem = check(at, car);
        return problem.empty() ? std::string() : prefix + problem;
    };
}

/// The car picker's filter: the cars that pass the check.
CarPicker::Filter passes(LobbyView& view, CarCheck check) {
    // Holds the view by reference, as refusal_note() does. An empty reason is what lets a car
    // through.
    return [&view, check](int car) {
        LobbyRows::Context at = view.context();
        return check(at, car).empty();
    };
}

}  // namespace

void OnlineScreen::side_page_update(MenuInput& input) {
    App* app = app_.app();
    if (!app) {
        return;
    }
    const bool hosting = session().hosting();
    switch (page) {
    case car_page:
        car_picker_frame();
        return;
    case course_page:
        course_picker_frame();
        return;
    case rules_page:
    case tires_page:
        carry(rules_.update(*app, page, input, pointer, hits, hosting));
        return;
    case tune_page: {
        LobbyRows::Context view = view_.context();
        // A client that has declared itself ready cannot change its tune; the host is never
        // locked.
        const bool locked = !hosting && lobby::self_ready(session());
        carry(tune_.update(*app, view, input, pointer, hits, locked));
        return;
    }
    case cpu_page: {
        // The room can change with the course and the roster, so the host refreshes it before the
        // page handles any input.
        if (hosting) {
            cpu_.set_room(view_.context().room);
        }
        carry(cpu_.update(*app, input, pointer, hits, hosting));
        return;
    }
    default:
        return;
    }
}

void OnlineScreen::side_page_render(Ui& ui) {
    App* app = app_.app();
    if (!app) {
        return;
    }
    LobbyRows::Context view = view_.context();
    switch (page) {
    case car_page:
        picker_.render(*app, ui);
        return;
    case course_page:
        course_picker_.render(*app, ui, art_);
        return;
    case rules_page:
        rules_.draw_rules(ui, hits, pointer, view);
        return;
    case tires_page:
        rules_.draw_tires(ui, hits, pointer, view);
        return;
    case tune_page:
        // The same lock as in side_page_update(), since view.ready comes from the same
        // self_ready() call.
        tune_.draw(ui, hits, pointer, view, !session().hosting() && view.ready);
        return;
    case cpu_page:
        if (session().hosting()) {
            cpu_.set_room(view.room);
        }
        cpu_.draw(*app, ui, hits, pointer, session().hosting(),
                  static_cast<int>(session().roster().size()));
        return;
    default:
        return;
    }
}

std::uint32_t OnlineScreen::side_page_clickable(float x, float y) {
    // This bit tells a miss on a picker from a page that gives no answer: a hit returns 0x101, a
    // miss 0x100, and any other page 0.
    constexpr std::uint32_t kAnswered = 0x100;
    if (page == car_page) {
        return kAnswered | (picker_.hits().at(x, y) != nullptr ? 1u : 0u);
    }
    if (page == course_page) {
        return kAnswered | (course_picker_.hits().at(x, y) != nullptr ? 1u : 0u);
    }
    return 0;
}

// True means that the picker's own pointer has taken the event. Other pages return false and leave
// it to the caller.
bool OnlineScreen::side_page_event(const SDL_Event& event) {
    if (page == car_page) {
        picker_.pointer.event(event);
        return true;
    }
    if (page == course_page) {
        course_picker_.pointer.event(event);
        return true;
    }
    return false;
}

void OnlineScreen::close_side_page() {
    // Forgets the opponent, so that the next picker result counts for the player's own car.
    cpu_slot_ = -1;
}

void OnlineScreen::car_picker_frame() {
    // Until the picker is done nothing changes. Both a choice and a cancel then leave the picker,
    // but only a choice can alter a car.
    const int result = picker_.update(*app_.app());
    if (result == CarPicker::choosing) {
        return;
    }
    const bool chosen = result == CarPicker::chosen;
    if (cpu_slot_ < 0) {
        back_to_lobby();
        // A joined client that has declared itself ready keeps its car, even when the picker
        // returns another one.
        const bool locked =
            !session().hosting() && session().self_id() >= 0 && lobby::self_ready(session());
        if (chosen && !locked) {
            choice_.car = picker_.car();
            // A garage car has its own paint, so the picker's paint is dropped and the choice's
            // goes to 0.
            const bool garage =
                choice_.car >= 0 && choice_.car < static_cast<int>(choice_.cars.size()) &&
                choice_.cars[static_cast<std::size_t>(choice_.car)].garage_index >= 0;
            choice_.paint = garage ? 0 : picker_.paint();
            // The context is taken after the car and paint are set, so that the tune is loaded for
            // the new car. announce_car() comes last, when car, paint and tune are all in place.
            LobbyRows::Context view = view_.context();
            LobbyRows::load_tune(view, app_.config());
            announce_car();
        }
        remember();
        return;
    }
    // Reads the opponent and resets the slot to -1 in one step, so a later result cannot land on
    // the same opponent by mistake.
    const int opponent = std::exchange(cpu_slot_, -1);
    open_page(cpu_page);
    const int car = picker_.car();
    // A CPU car must lie within the list and be neither a garage car nor a mod. An entry with
    // garage_index -1 and no mod flag fits; one with garage_index 0 does not.
    const bool fits = car >= 0 && car < static_cast<int>(choice_.cars.size()) &&
                      choice_.cars[static_cast<std::size_t>(car)].garage_index < 0 &&
                      !choice_.cars[static_cast<std::size_t>(car)].mod;
    if (chosen && session().hosting() && fits) {
        cpu_.grid.set_car(opponent, car, picker_.paint());
        push_settings();
    }
    remember();
}

void OnlineScreen::course_picker_frame() {
    const int result = course_picker_.update(*app_.app());
    if (result == CoursePicker::choosing) {
        return;
    }
    back_to_lobby();
    // A client may look through the courses, but its choice is dropped, because the host sets the
    // course.
    if (result == CoursePicker::chosen && session().hosting()) {
        race.course = course_picker_.index;
        push_settings();
        remember();
    }
}

void OnlineScreen::open_course_page() {
    course_picker_.open(race.courses, race.course,
                        [this](const std::string& course) { return view_.course_length(course); });
    open_page(course_page);
    if (App* app = app_.app()) {
        picker_sound(*app, "ok");
    }
}

void OnlineScreen::open_car_picker() {
    App* app = app_.app();
    if (!app) {
        return;
    }
    // The classes are written into choice_.cars, so this has to come before the picker is opened
    // with that list.
    view_.assign_car_classes();
    const CarPicker::Note refused =
        refusal_note(view_, LobbyRows::car_problem, "Not allowed here: ");
    // Before the session is joined there are no rules to refuse a car by.
    const auto note = [this, refused](int car, int paint) -> std::string {
        const net::Session& lobby = session();
        // A host counts as joined as soon as the session is open, a client only once it has an id.
        const bool joined = lobby.is_open() && (lobby.hosting() || lobby.self_id() >= 0);
        return joined ? refused(car, paint) : std::string();
    };
    picker_.open(*app, art_, db_, choice_.cars, choice_.car, choice_.paint, note,
                 passes(view_, LobbyRows::car_problem));
    // With -1, car_picker_frame() gives the result to the player's own car.
    cpu_slot_ = -1;
    open_page(car_page);
}

// The opponent must be a valid index into cpu_.grid.rows, since the row is read directly. The slot
// is kept until car_picker_frame() takes the result or the side page closes.
void OnlineScreen::open_cpu_picker(int opponent) {
    App* app = app_.app();
    if (!app) {
        return;
    }
    cpu_slot_ = opponent;
    view_.assign_car_classes();
    const OpponentGrid::Car& row = cpu_.grid.rows[static_cast<std::size_t>(opponent)];
    // A row without a car has a negative index, and the picker then starts at the first car: -1
    // becomes 0, while 7 stays 7.
    picker_.open(*app, art_, db_, choice_.cars, std::max(row.index, 0), row.paint,
                 refusal_note(view_, LobbyRows::cpu_car_problem, "Not for CPU cars here: "),
                 passes(view_, LobbyRows::cpu_car_problem));
    open_page(car_page);
    picker_sound(*app, "ok");
}

// The page a script names opens as the lobby's rows would open it, without their sounds.
void OnlineScreen::open_script_page() {
    // A word that matches none of the names below opens no page.
    const std::string& word = script_.page;
    if (word == "cars" || word == "makes" || word == "classes") {
        open_car_picker();
        // Makes and classes are the same picker with another grouping, so it is regrouped after
        // opening. The application is checked again because open_car_picker() returns without
        // opening anything when there is none.
        if (word != "cars" && app_.app()) {
            picker_.set_by_class(word == "classes");
            picker_.regroup(*app_.app());
        }
    } else if (word == "courses") {
        course_picker_.open(race.courses, race.course, [this](const std::string& course) {
            return view_.course_length(course);
        });
        open_page(course_page);
    } else if (word == "rules") {
        rules_.rules_row = 4;
        open_page(rules_page);
    } else if (word == "cpu") {
        // A client's lineup is taken from the session before the page opens; the host already
        // holds its own.
        if (!session().hosting()) {
            cpu_.sync_view(session());
        }
        open_page(cpu_page);
    } else if (word == "tires") {
        rules_.open_tires(rules_page);
        open_page(tires_page);
    } else if (word == "tuning") {
        open_page(tune_page);
    }
}

void OnlineScreen::carry(const SidePageCommand& command) {
    using Kind = SidePageCommand::Kind;
    // A changed setting or car is told to the session first and then remembered. The other
    // commands only move between pages, open the picker or copy the code, so they call for no
    // remember() here.
    switch (command.kind) {
    case Kind::none:
        return;
    case Kind::to_lobby:
        back_to_lobby(command.lobby_row);
        return;
    case Kind::to_page:
        open_page(command.page);
        return;
    case Kind::settings_changed:
        push_settings();
        remember();
        return;
    case Kind::car_changed:
        announce_car();
        remember();
        return;
    case Kind::pick_cpu_car:
        open_cpu_picker(command.opponent);
        return;
    case Kind::copy_code:
        copy_code();
        return;
    }
}

}  // namespace trov
