/*
 * Translates paint between the local picker's index and what an online car carries. Custom paint
 * indices are local, so set_online_car_paint replaces them with a finish and, where there is one,
 * a colour. online_car_local_paint turns those back into an index of this machine's paints. Both
 * look custom paints up under online_paint_key.
 */
#include "game/online/car/online_car_paint.h"

#include <algorithm>

#include "data/database/car_database.h"
#include "game/online/car/online_car_build.h"
#include "game/packages/livery_package.h"
#include "game/paints/car_colors.h"
#include "game/paints/paint_registry.h"

namespace trov::game {

std::string online_paint_key(const data::CarDatabase& database, const OnlineCar& car) {
    const data::Car* base = database.car(online_car_base(database, car));
    if (base == nullptr) {
        return {};
    }
    return race::paint_key(database, base->label, database.model_of(*base));
}

void set_online_car_paint(const data::CarDatabase& database, OnlineCar& car, int paint) {
    // The old colour goes first, so that changing from a custom colour to a disc paint leaves none
    // behind.
    car.color.reset();
    car.paint = static_cast<std::uint8_t>(std::clamp(paint, 0, 255));
    // A garage car takes just the index, held to 0 to 255, and never a custom colour.
    if (car.kind == OnlineCar::kGarage) {
        return;
    }
    const auto paints = race::custom_paints();
    const race::CustomPaint* custom = paints->at(online_paint_key(database, car), paint);
    if (custom == nullptr) {
        return;
    }
    // From here on the paint byte holds the finish, not the picker's index.
    car.paint = static_cast<std::uint8_t>(custom->finish);
    if (custom->has_color) {
        car.color = custom->color;
    }
}

std::int32_t online_car_local_paint(const data::CarDatabase& database, const OnlineCar& car,
                                    const std::string& text) {
    const std::string key = online_paint_key(database, car);
    // The livery comes before the colour; one that has no index here falls through to the colour
    // or the disc paint.
    if (!car.livery_hash.empty()) {
        std::string id = race::livery_id_for_hash(car.livery_hash);
        if (id.empty()) {
            id = downloaded_livery_id(car.livery_hash);
        }
        const std::int32_t index = race::custom_paints()->index_of_livery(key, id);
        if (index >= 0) {
            return index;
        }
    }
    if (!car.color) {
        return car.paint;
    }
    // A negative index means the colour got no local paint, so the paint byte is used as it
    // stands.
    const std::int32_t received = race::received_paint(key, *car.color, car.paint, text);
    return received < 0 ? car.paint : received;
}

}  // namespace trov::game
