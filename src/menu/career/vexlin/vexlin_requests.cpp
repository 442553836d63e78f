/*
 * Completes a race request from the menus with what the Vexlin career knows. vexlin_prepare turns
 * the chosen pictures into car labels, sets the race or record code, adds the parts and setup of
 * garage cars and stores the result as the last request. vexlin_refresh_cars later repeats only
 * the garage step on a prepared request and reports whether the cars really changed. Both do
 * nothing without an active Vexlin session.
 */
#include "menu/career/vexlin/vexlin_requests.h"

#include <algorithm>

#include "game/vexlin/vexlin_cars.h"
#include "game/vexlin/vexlin_progress.h"
#include "game/vexlin/vexlin_races.h"
#include "menu/career/career_menu_state.h"
#include "menu/career/vexlin/vexlin_session.h"
#include "menu/career/zv_mode_session.h"
#include "sim/spec/equipment.h"

namespace trov::game {
namespace {

using menu::flow::GameRequest;
using menu::flow::RequestedCar;

constexpr char kPodRace[] = "CLASS_PODRACE";

/// The first entry of a class on a surface whose picture is `image`.
const ZvData::ArcadeCar* entry_car(const ZvData& data, const std::string& car_class,
                                   const std::string& image, bool dirt) {
    const auto found = data.arcade_cars.find(car_class);
    if (found == data.arcade_cars.end()) {
        return nullptr;
    }
    for (const ZvData::ArcadeCar& each : found->second) {
        // The surface is tested as well as the picture, so a dirt entry and a road entry with the
        // same picture are told apart.
        if (vexlin_dirt_entry(each.label) == dirt && each.image() == image) {
            return &each;
        }
    }
    return nullptr;
}

/// The entry that a requested car's picture names, with or without a leading '_'.
const ZvData::ArcadeCar* entry_of(const ZvData& data, const RequestedCar& car, bool dirt) {
    // The exact name is tried first, so "_abc" is looked for only when no "abc" entry fits.
    const ZvData::ArcadeCar* entry = entry_car(data, car.car_class, car.car, dirt);
    return entry ? entry : entry_car(data, car.car_class, "_" + car.car, dirt);
}

// Copies parts and setup from the matching garage car into the request. When there is none, both
// fields stay as they were.
void lend_garage_car(ZvMode& mode, RequestedCar& car, const std::string& course, bool dirt,
                     bool ride) {
    GarageCar* garage = vexlin_garage_car(mode, car.car, ride);
    if (!garage) {
        return;
    }
    car.parts = vexlin_race_parts(mode, *garage, course, dirt);
    car.setup = garage->settings;
}

void fill_garage_cars(GameRequest& request, ZvMode& mode) {
    const bool uses_garage = request.action == "single_race" ||
                             request.action == "two_player_battle" || request.action == "free_run";
    // Other actions and the pod race run without garage parts.
    if (!uses_garage || request.car_class == kPodRace) {
        return;
    }
    const bool dirt = mode.arcade.arcade_course_dirt(request.course);
    lend_garage_car(mode, request, request.course, dirt, true);
    if (!request.second.car.empty()) {
        lend_garage_car(mode, request.second, request.course, dirt, false);
    }
}

/// Whether two setups differ where the simulation reads them.
bool setup_differs(const ZvData& data, const GameRequest& request,
                   const std::optional<sim::CarSettings>& before) {
    // Both sides use the same car and parts, so only the setups can make them differ; a missing
    // setup counts as the default one. Comparing through the SetupValues base leaves the rest of
    // the equipment out.
    const data::PartIds parts = request.parts.value_or(data::PartIds{});
    const sim::exact::Equipment old_cars =
        sim::exact::make_equipment(data, request.car, parts, before.value_or(sim::CarSettings()));
    const sim::exact::Equipment new_cars = sim::exact::make_equipment(
        data, request.car, parts, request.setup.value_or(sim::CarSettings()));
    return static_cast<const sim::SetupValues<std::uint32_t>&>(old_cars) !=
           static_cast<const sim::SetupValues<std::uint32_t>&>(new_cars);
}

}  // namespace

void vexlin_prepare(GameRequest& request) {
    if (!vexlin_active()) {
        return;
    }
    ZvModeSession& session = *career_menu_state().session;
    const ZvData& data = *session.mode.data;
    const bool dirt = session.mode.arcade.arcade_course_dirt(request.course);
    const ZvData::ArcadeCar* first = entry_of(data, request, dirt);
    if (first) {
        // From here on the request carries a label in place of a picture name, and
        // fill_garage_cars below looks the garage car up by it, so this has to come first.
        request.car = first->label;
    }
    if (!request.second.car.empty()) {
        if (const ZvData::ArcadeCar* second = entry_of(data, request.second, dirt)) {
            request.second.car = second->label;
        }
    }
    if (request.action == "single_race" && first) {
        // Levels outside 0 to 2 are pulled in: -1 becomes 0 and 5 becomes 2.
        request.code = vexlin_race_code(first->label2, std::clamp(request.level, 0, 2));
    }
    if (request.action == "go_license") {
        request.record_code = request.code;
    }
    fill_garage_cars(request, session.mode);
    career_menu_state().last_request = request;
}

bool vexlin_refresh_cars(GameRequest& request) {
    if (!vexlin_active() || !request.parts) {
        return false;
    }
    ZvModeSession& session = *career_menu_state().session;
    // Copies of the old values, needed because fill_garage_cars overwrites the request in place.
    const std::optional<data::PartIds> parts = request.parts;
    const std::optional<sim::CarSettings> setup = request.setup;
    fill_garage_cars(request, session.mode);
    bool changed = request.parts.has_value() != parts.has_value();
    // Safe to dereference because `changed` is still false only when both sides hold parts.
    if (!changed && parts && *request.parts != *parts) {
        changed = true;
    }
    if (!changed) {
        // Equipment is built only when the parts are equal. A setting that changes none of the
        // compared values counts as no change, and last_request then stays as it was.
        changed = setup_differs(*session.mode.data, request, setup);
    }
    if (changed) {
        career_menu_state().last_request = request;
    }
    return changed;
}

}  // namespace trov::game
