#pragma once

#include <cstdint>
#include <string>

#include "disc/release/language.h"

namespace trov::data {
class CarDatabase;
struct Event;
}  // namespace trov::data

namespace trov::game {

/// The fixed car of a licence test.
struct LicenseCar {
    std::string label;         ///< A car's or a variant's label; empty when the test names none.
    std::int32_t paint = -1;   ///< -1 for none.
    bool substituted = false;  ///< The British release's stand-in was taken.
};

/// The car that a licence test hands the player: the one its record names, else its first entry,
/// with the record's paint. British English has a stand-in for a car that is not sold there: the
/// test's second entry, when that is a variant. Pure; reads only the database and the event.
LicenseCar license_car(const data::CarDatabase& database, const data::Event& event,
                       text::Language language);

}  // namespace trov::game
