#pragma once

#include <string>

namespace trov::data {
class CarDatabase;
struct CarVariant;
}  // namespace trov::data

namespace trov::race {

/// An arcade car is also found without the underscore that its label may begin with.
const data::CarVariant* find_arcade_car(const data::CarDatabase& db, const std::string& label);

/// The disc car that a car, a variant or an arcade car stands on; empty when there is none.
std::string exact_base_car(const data::CarDatabase& db, const std::string& label);

}  // namespace trov::race
