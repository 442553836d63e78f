#pragma once

#include <string>
#include <string_view>

namespace trov::data {
class CarDatabase;
struct CarVariant;
}  // namespace trov::data

// The car database's arcade cars, each standing on a catalogue car of the database.
namespace trov::game {

/// The label of the catalogue car an arcade entry stands on; empty when it is not in the database.
std::string arcade_base(const data::CarDatabase& database, const data::CarVariant& entry);

/// The first arcade entry of that label whose base car is in the database, or null.
const data::CarVariant* arcade_entry(const data::CarDatabase& database, std::string_view label);

/// The same, also matching an entry named "_" followed by the label.
const data::CarVariant* arcade_variant(const data::CarDatabase& database, std::string_view label);

}  // namespace trov::game
