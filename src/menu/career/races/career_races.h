#pragma once

#include <optional>

#include "menu/flow/game_request.h"

// Completing the race requests of the career pages from the running career: the event (a
// championship round or a single race), the ridden car with its parts, settings, paint and wheel,
// the opponents, the round and points, the car's engine condition and the expert rules. Every
// completed request is remembered, so that the next round and an open championship can be started
// from it. Main thread only.

namespace trov::game {
class ZvMode;
struct GarageCar;
}  // namespace trov::game

namespace trov::game::zv_menu {

/// Completes a career request in place and keeps a copy; nothing without a session.
void prepare_request(menu::flow::GameRequest& request);

/// The car, its parts, settings, model, paint, wheel and racing gearbox; nothing for null.
void fill_car(menu::flow::GameRequest& request, const ZvMode& mode, const GarageCar* car);
/// The second player's car in the same way.
void fill_second_car(menu::flow::GameRequest& request, const ZvMode& mode, const GarageCar* car);
/// The engine condition the run starts with, for actions that carry one.
void fill_condition(menu::flow::GameRequest& request, const ZvMode& mode, const GarageCar* car);
/// Books a result's engine condition and distance on the car it belongs to.
void apply_condition(ZvMode& mode, const menu::flow::GameResult& result);

/// The next championship round, once, after a result that left one to run.
std::optional<menu::flow::GameRequest> next_request();
/// A race that continues an open championship, from the map page.
std::optional<menu::flow::GameRequest> resume_request();

}  // namespace trov::game::zv_menu
