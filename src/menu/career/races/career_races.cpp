/*
 * Completes career requests from the session's mode state so that the race can run them.
 * prepare_request chooses its path by the action text: a race takes its event from the open
 * championship or from the session, while a licence test, machine test or free run keeps the code
 * already in the request. The completed request is kept in the menu state, and next_request copies
 * it and completes it again once a booked result has set next_round. resume_request starts from an
 * empty request instead, and needs an open championship and a ridden car.
 */
#include "menu/career/races/career_races.h"

#include <algorithm>

#include "core/maths/random.h"
#include "game/career/zv_mode.h"
#include "game/demos/license_car.h"
#include "game/shop/goods.h"
#include "menu/career/career_menu_state.h"
#include "menu/career/zv_mode_session.h"
#include "menu/files/page_names.h"

namespace trov::game::zv_menu {
namespace {

using menu::flow::GameRequest;

/// The byte of a gearbox record that marks a racing gearbox.
constexpr std::size_t kRacingGearboxByte = 16;

// Null when the ride index is negative or past the garage's end; fill_car and fill_condition both
// accept that null.
const GarageCar* ridden(const GameState& state) {
    if (state.ride < 0 || static_cast<std::size_t>(state.ride) >= state.garage.size()) {
        return nullptr;
    }
    return &state.garage[static_cast<std::size_t>(state.ride)];
}

// The number in the car's gear slot selects a gearbox record. Byte 16 is read only from a record
// of at least 17 bytes, and a missing slot or record counts as no racing gearbox.
bool racing_gearbox(const ZvMode& mode, const GarageCar& car) {
    const std::int32_t slot = part_slot(data::TableId::gear);
    if (slot < 0 || static_cast<std::size_t>(slot) >= car.parts.size()) {
        return false;
    }
    const ByteSpan* record =
        mode.data->record(data::TableId::gear, car.parts[static_cast<std::size_t>(slot)]);
    return record && record->size() > kRacingGearboxByte && (*record)[kRacingGearboxByte] != 0;
}

void fill_requested_car(menu::flow::RequestedCar& requested, const ZvMode& mode,
                        const GarageCar& car) {
    requested.parts = car.parts;
    requested.setup = car.settings;
    requested.car = car.code;
    requested.model = mode.dealer.model_of(car);
    requested.colour = car.color;
    requested.wheel = car.wheel;
}

/// A race of a mod event may list its grid and give the player a place on it.
void mod_event_grid(GameRequest& request, const ZvMode& mode) {
    // A code that is no mod event leaves the request's grid fields as they were.
    const data::ModEvent* event = mode.data->mod_event(request.code);
    if (!event) {
        return;
    }
    // The two lists are read in parallel, so the shorter one bounds the loop.
    const std::size_t races = std::min(event->race_ids.size(), event->races.size());
    for (std::size_t i = 0; i < races; ++i) {
        if (event->race_ids[i] != request.code) {
            continue;
        }
        const data::ModEventRace& race = event->races[i];
        request.mod_event_flag = race.grid == 1;
        const auto opponents = static_cast<std::int32_t>(request.opponents.size());
        // Places count from 1 and grid positions from 0. With 5 opponents, place 3 gives position
        // 2, place 9 is held to 5, the last of six, and place 0 gives -1.
        request.grid_position = race.place > 0 ? std::min(race.place - 1, opponents) : -1;
        return;
    }
}

// Reads the current round without a bounds check, so it must run only while the championship is in
// progress, as prepare_race sees to.
void prepare_championship_round(GameRequest& request, const ZvMode& mode) {
    const Championship& championship = mode.state.championship;
    const auto round = static_cast<std::size_t>(championship.round);
    request.code = championship.rounds[round];
    request.opponents = championship.opponent_cars;
    // The paints are empty until book_round keeps those of a result; until then they come from the
    // event's pool.
    request.opponent_colours = championship.opponent_paints.empty()
                                   ? mode.entry.pool_paints(request.code, request.opponents)
                                   : championship.opponent_paints;
    // The championship counts rounds from 0 and the request from 1: round 4 of a championship of
    // five becomes 5 of 5, which sets last_round.
    request.round = championship.round + 1;
    request.rounds = static_cast<int>(championship.rounds.size());
    request.last_round = request.round == request.rounds;
    request.points = championship.points;
    request.points_table = mode.results.points_table(request.code);
}

void prepare_single_race(GameRequest& request, const ZvModeSession& session) {
    request.code = session.event;
    // Colours left in the request are dropped first, because pick_opponents gets this list by
    // pointer.
    request.opponent_colours.clear();
    request.opponents = session.mode.entry.pick_opponents(
        request.code, request.action, race_info_random(), &request.opponent_colours);
}

void prepare_race(GameRequest& request, const ZvModeSession& session) {
    const ZvMode& mode = session.mode;
    if (mode.state.championship.in_progress()) {
        prepare_championship_round(request, mode);
    } else {
        prepare_single_race(request, session);
    }
    // Both paths above have settled the code and the opponents by now; mod_event_grid looks the
    // event up by that code and limits the place by the number of opponents.
    request.record_code = request.code;
    mod_event_grid(request, mode);
    const GarageCar* car = ridden(mode.state);
    fill_car(request, mode, car);
    fill_condition(request, mode, car);
}

// The test decides the car, so the ridden one plays no part; an unknown event leaves the request's
// car unchanged.
void prepare_license(GameRequest& request, const ZvMode& mode) {
    request.record_code = request.code;
    if (const data::Event* event = mode.data->event(request.code)) {
        request.car = license_car(*mode.data, *event, mode.data->language).label;
    }
}

void prepare_own_car_run(GameRequest& request, const ZvMode& mode) {
    request.record_code = request.code;
    const GarageCar* car = ridden(mode.state);
    fill_car(request, mode, car);
    fill_condition(request, mode, car);
}

}  // namespace

void fill_car(GameRequest& request, const ZvMode& mode, const GarageCar* car) {
    if (!car) {
        return;
    }
    // The request itself serves as the first player's RequestedCar, while the second player's is
    // request.second. The racing gearbox flag is set for the first player only.
    fill_requested_car(request, mode, *car);
    request.part_flag = racing_gearbox(mode, *car);
}

void fill_second_car(GameRequest& request, const ZvMode& mode, const GarageCar* car) {
    if (car) {
        fill_requested_car(request.second, mode, *car);
    }
}

void fill_condition(GameRequest& request, const ZvMode& mode, const GarageCar* car) {
    if (!game::carries_engine_condition(request.action)) {
        return;
    }
    request.has_condition = true;
    // Without a car the run still carries a condition, a default one, with garage index -1.
    request.condition = car ? game::run_condition(car->condition) : sim::EngineCondition{};
    request.garage_index = car ? mode.garage.garage_index(*car) : -1;
}

void apply_condition(ZvMode& mode, const menu::flow::GameResult& result) {
    if (!result.has_condition) {
        return;
    }
    // The car is named by the result's own garage index, not by the present ride.
    const sim::EngineCondition condition{static_cast<std::uint32_t>(result.condition_count),
                                         result.condition_wear, result.condition_oil};
    mode.workshop.end_run(result.garage_index, condition,
                          static_cast<std::uint32_t>(result.distance));
}

void prepare_request(GameRequest& request) {
    MenuState& menus = menu_state();
    ZvModeSession* session = menus.session.get();
    if (!session) {
        return;
    }
    const std::string& action = request.action;
    // An action that matches no branch is not filled in, but is still remembered below.
    if (action == "go_race") {
        prepare_race(request, *session);
    } else if (action == "go_license") {
        prepare_license(request, session->mode);
    } else if (action == "go_machine_test") {
        prepare_own_car_run(request, session->mode);
    } else if (action == "go_free_run") {
        prepare_own_car_run(request, session->mode);
        request.course = menus.free_run_course;
    } else if (action == "go_preview") {
        request.code = session->event;
        request.record_code = session->event;
    }
    if (action == "go_race" || action == "go_preview") {
        request.expert_rules = active_expert_rules(session->mode.state);
    }
    // Stored after completion, so next_request finds the page and action of the latest request
    // here.
    menus.last_request = request;
}

std::optional<GameRequest> next_request() {
    MenuState& menus = menu_state();
    if (!menus.next_round || !menus.last_request || !menus.session) {
        return std::nullopt;
    }
    // Cleared before the request is built, so one booked result starts at most one further round.
    menus.next_round = false;
    GameRequest request = *menus.last_request;
    // The copy still holds the previous round; completing it again replaces the code, opponents,
    // round number and points with the championship's present ones.
    prepare_request(request);
    return request;
}

std::optional<GameRequest> resume_request() {
    const ZvModeSession* session = menu_state().session.get();
    if (!session || !session->mode.state.championship.in_progress() ||
        !ridden(session->mode.state)) {
        return std::nullopt;
    }
    GameRequest request;
    request.action = "go_race";
    request.page = menu::page::kSiteMap;
    prepare_request(request);
    return request;
}

}  // namespace trov::game::zv_menu
