/*
 * Decodes this machine's own car record and builds the car to race from it, with the same
 * fallbacks for label and name as the field uses for the other cars.
 */
#include "core/log/log.h"
#include "game/online/car/online_car.h"
#include "game/online/car/online_car_build.h"
#include "game/online/car/online_car_paint.h"
#include "game/online/car/online_car_record.h"
#include "game/online/car/online_car_tires.h"
#include "race/screen/online/online_launch.h"
#include "sim/field/source/online/online_source.h"

namespace trov::race_screen {

std::optional<OwnOnlineCar> resolve_own_car(const data::CarDatabase& database, const Bytes& record,
                                            const std::string& course) {
    const std::optional<game::OnlineCar> car = game::decode_online_car(record);
    if (!car) {
        return std::nullopt;
    }
    OwnOnlineCar own;
    // The display name is no label of the disc: the car raced is the one it stands on.
    const std::string base = game::online_car_base(database, *car);
    // Set before the name, which falls back to it when the record gives none.
    own.car = base.empty() ? car->label : base;
    own.name = car->name.empty() ? own.car : car->name;
    own.paint = game::online_car_local_paint(database, *car, "");
    // Fills the condition through the pointer as well as returning the source. It has to precede
    // the log line below, which reads the source's tyre stage.
    own.source = race::exact_online_source(database, *car, course, &own.condition);
    own.arcade = car->kind == game::OnlineCar::kArcade;
    own.garage = car->kind == game::OnlineCar::kGarage;
    if (own.arcade) {
        log_message(LogLevel::info, "Online: arcade car %s, tyre stage %d", own.name.c_str(),
                    own.source.tire);
    }
    // For other kinds the wheel stays empty and the gearbox flag false.
    if (own.garage) {
        own.wheel = car->wheel;
        own.racing_gearbox = game::online_car_racing_gearbox(database, *car);
    }
    return own;
}

}  // namespace trov::race_screen
