/*
 * Turns the session's players and CPU cars into roster entries, and brings back the saved tune of
 * the chosen car. For the roster, the encoded record held under a player's or CPU car's id is
 * decoded for its name, kind and colour, while the verdict on whether the car is allowed is asked
 * for with the record itself. load_tune works on the shared car choice: it clears the tyres and
 * tune, then keeps what still fits the car.
 */
#include "core/documents/ini.h"
#include "core/log/log.h"
#include "core/text/outside_text.h"
#include "core/text/strings.h"
#include "data/database/car_database.h"
#include "game/career/zv_mode.h"
#include "game/online/car/online_car_record.h"
#include "game/online/car/online_car_tires.h"
#include "game/online/car_facts.h"
#include "game/online/classes/car_classes.h"
#include "net/screens/online/rows/lobby_choices.h"
#include "net/screens/online/rows/lobby_rows.h"
#include "net/session/session.h"
#include "screens/race_setup/opponent_grid.h"

namespace trov {
namespace {

constexpr std::uint8_t kFirstCpuId = 0x80;

// Puts the class name in front of an arcade car's text. Other cars, class 0 and a missing career
// give the text back unchanged.
std::string arcade_prefixed(const LobbyRows::Context& context, const game::OnlineCar& car,
                            std::string text) {
    if (car.kind != game::OnlineCar::kArcade || !context.sources.career) {
        return text;
    }
    const int car_class = game::arcade_class_of(*context.sources.career->data, car.arcade_label);
    if (car_class == 0) {
        return text;
    }
    return std::string(game::arcade_class_name(car_class)) + ": " + text;
}

/// The label is the key a car is found by, so it stays as the peer sent it; only its shown form is
/// cleaned, as a peer's text.
std::string record_name(const game::OnlineCar& car) {
    return car.name.empty() ? outside_text(car.label) : car.name;
}

}  // namespace

// Builds the shown name in steps: the bare id, then the name from the local car list, then the
// name in the player's record. A missing or unreadable record leaves the result of the earlier
// steps.
RosterCar LobbyRows::roster_car(Context& context, const net::Player& player) {
    RosterCar shown;
    shown.car = player.car;
    for (const PickerCar& entry : context.choice.cars) {
        // Garage and arcade entries are skipped, so that a match on the id alone can't show one of
        // their names.
        if (entry.id == player.car && entry.garage_index < 0 && entry.arcade_label.empty()) {
            shown.car = entry.name;
            break;
        }
    }
    const Bytes* record = context.session.car_info(player.id);
    const std::optional<game::OnlineCar> car =
        record ? game::decode_online_car(*record) : std::nullopt;
    if (car) {
        shown.car = record_name(*car);
        if (car->kind == game::OnlineCar::kGarage) {
            shown.car = "Garage: " + shown.car;
        }
        const bool mod = car->kind == game::OnlineCar::kMod ||
                         (car->kind == game::OnlineCar::kGarage && !car->package_hash.empty());
        if (mod) {
            // Whether the mod is installed is judged by looking up the label in this machine's
            // database.
            shown.car += context.sources.db.car(car->label) ? " (mod)" : " (mod, not installed)";
        }
        shown.car = arcade_prefixed(context, *car, shown.car);
    }
    std::optional<std::uint32_t> color = car ? car->color : std::nullopt;
    // The record's own colour wins; the paint number is looked up only without one, and only when
    // a lookup is set.
    if (!color && context.paint_rgb) {
        color = context.paint_rgb(player.car, player.paint);
    }
    if (color) {
        shown.paint = *color;
        shown.has_paint = true;
    }
    // The player's own car is never marked here. The others are judged even when their record did
    // not decode.
    if (record && player.id != context.session.self_id()) {
        const Here& here = context.choice.car_here(context.sources, context.program, *record);
        shown.not_allowed = keeps_car_out(here.value);
    }
    return shown;
}

std::string LobbyRows::roster_extra_title(const net::Session& session) {
    return "  +  " + std::to_string(session.settings().cpu_cars.size()) + " CPU";
}

// Gives the CPU cars from `first` up to but not including `end`, cut at the end of the list. A car
// without a readable record still gets its entry, with name and skill alone.
std::vector<RosterExtra> LobbyRows::roster_extras(Context& context, int first, int end) {
    const std::vector<net::Settings::CpuCar>& cpu = context.session.settings().cpu_cars;
    const int count = static_cast<int>(cpu.size());
    std::vector<RosterExtra> extras;
    for (int i = first; i < count && i < end; ++i) {
        const net::Settings::CpuCar& entry = cpu[static_cast<std::size_t>(i)];
        RosterExtra extra;
        extra.name = "CPU " + std::to_string(i + 1);
        extra.status = OpponentGrid::skill_name(entry.skill, context.vexlin);
        // Name and id follow the place in the whole list, not in the requested part: index 4 is
        // "CPU 5" with id 0x84.
        const auto id = static_cast<std::uint8_t>(kFirstCpuId + i);
        const Bytes* record = context.session.car_info(id);
        const std::optional<game::OnlineCar> car =
            record ? game::decode_online_car(*record) : std::nullopt;
        if (car) {
            extra.car = arcade_prefixed(context, *car, record_name(*car));
            std::optional<std::uint32_t> color = car->color;
            if (!color && context.paint_rgb) {
                color = context.paint_rgb(car->label, entry.paint);
            }
            if (color) {
                extra.paint = *color;
                extra.has_paint = true;
            }
            // The hosting machine marks no CPU cars; the check is made on the others.
            if (!context.session.hosting()) {
                const Here& here =
                    context.choice.car_here(context.sources, context.program, *record);
                extra.not_allowed = keeps_car_out(here.value);
            }
        }
        extras.push_back(std::move(extra));
    }
    return extras;
}

void LobbyRows::load_tune(Context& context, const IniDocument& ini) {
    CarChoice& choice = context.choice;
    // Cleared before anything can return, so the last car's tyres and tune never carry over to
    // this one.
    choice.tires = -1;
    choice.tune.reset();
    const PickerCar* chosen = choice.chosen();
    if (!chosen) {
        return;
    }
    const PickerCar& entry = *chosen;
    const std::string key = tune_key(entry);
    const SavedTune saved = read_saved_tune(ini.get_or("online_tune", key));
    for (const int type : saved.tires) {
        // Each tyre type is tried on a fresh car, so one try can't affect the next. The last type
        // that fits wins: of 2 and 5 it is 5, or 2 if 5 is refused; if none fits, the choice stays
        // -1.
        game::OnlineCar car = choice.car_at(context.sources, choice.car, choice.paint);
        if (game::set_online_car_tires(context.sources.db, car, type)) {
            choice.tires = type;
        }
    }
    // Stored before the check, because lobby_car takes the car from the choice.
    choice.tune = saved.tune;
    if (!choice.tune) {
        return;
    }
    const game::OnlineCar& car = choice.lobby_car(context.sources);
    const game::ZvData* zv = context.sources.career ? context.sources.career->data.get() : nullptr;
    if (!game::online_car_facts(context.sources.db, zv, car).problem.empty()) {
        log_message(LogLevel::info, "Online: the kept settings for %s no longer fit it",
                    key.c_str());
        // Only the settings are dropped; a tyre choice accepted above stays.
        choice.tune.reset();
    }
}

}  // namespace trov
