/*
 * Builds an online car from a catalogue label, a garage car or an arcade entry. The garage and
 * arcade builders both start from online_car_from_db, which fills the label, name, paint and
 * donor, and then overwrite the kind and add their own fields. The digest, tyre choice and package
 * hashes keep their defaults here. online_car_base goes the other way, from a finished car to a
 * label in the local database.
 */
#include "game/online/car/online_car_build.h"

#include <algorithm>

#include "data/database/car_database.h"
#include "game/online/classes/arcade_entries.h"
#include "game/state/game_state.h"

namespace trov::game {
namespace {

constexpr unsigned char kFirstPrintable = 0x20;
constexpr unsigned char kLastPrintable = 0x7E;
constexpr unsigned char kFirstLeadByte = 0xC0;

std::uint8_t paint_byte(std::int32_t paint) {
    return static_cast<std::uint8_t>(std::clamp(paint, 0, 255));
}

}  // namespace

// Works byte by byte: "Café" ends in 0xC3 0xA9, so the lead byte gives "-", the next byte is
// dropped, and the result is "Caf-".
std::string clean_car_name(std::string_view name) {
    std::string cleaned;
    for (const char c : name) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte >= kFirstPrintable && byte <= kLastPrintable) {
            cleaned += c;
        } else if (byte >= kFirstLeadByte) {
            cleaned += '-';
        }
    }
    return cleaned;
}

OnlineCar online_car_from_db(const data::CarDatabase& database, const std::string& label,
                             std::uint8_t paint) {
    OnlineCar car;
    car.label = label;
    car.paint = paint;
    if (const data::ModCar* mod = database.mod_car(label)) {
        car.kind = OnlineCar::kMod;
        // Others fetch a mod car only when they have the disc car it is built on.
        car.donor = mod->donor;
    }
    // A label without a record still gives a car, but its name stays empty.
    if (const data::Car* record = database.car(label)) {
        car.name = clean_car_name(record->name.empty() ? label : record->name);
    }
    return car;
}

OnlineCar online_car_from_garage(const data::CarDatabase& database, const GarageCar& garage) {
    // Going through the database first gives a garage car that is a mod car its donor; the kind
    // set there is replaced next.
    OnlineCar car = online_car_from_db(database, garage.code, paint_byte(garage.color));
    car.kind = OnlineCar::kGarage;
    car.parts = garage.parts;
    car.settings = garage.settings;
    car.condition = {garage.condition.engine, garage.condition.oil};
    car.wheel = garage.wheel;
    return car;
}

OnlineCar online_car_from_arcade(const data::CarDatabase& database, const std::string& arcade_label,
                                 std::uint8_t paint) {
    const data::CarVariant* entry = arcade_entry(database, arcade_label);
    if (entry == nullptr) {
        return {};
    }
    OnlineCar car = online_car_from_db(database, arcade_base(database, *entry), paint);
    car.kind = OnlineCar::kArcade;
    car.arcade_label = entry->label;
    return car;
}

std::string online_car_base(const data::CarDatabase& database, const OnlineCar& car) {
    // An arcade car whose entry is not found falls through to the test of its plain label.
    if (car.kind == OnlineCar::kArcade) {
        if (const data::CarVariant* entry = arcade_variant(database, car.arcade_label)) {
            return arcade_base(database, *entry);
        }
    }
    if (database.car(car.label) != nullptr) {
        return car.label;
    }
    return {};
}

}  // namespace trov::game
