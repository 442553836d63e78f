#pragma once

#include <string>

namespace trov::data {
class CarDatabase;
}

namespace trov::race {

/// The disc car that a car, a variant or an arcade car stands on; empty when there is none. An
/// arcade car is also found without the underscore that its label may begin with.
std::string exact_base_car(const data::CarDatabase& db, const std::string& label);

}  // namespace trov::race
