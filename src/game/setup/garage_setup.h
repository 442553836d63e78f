#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "data/tables/table_id.h"
#include "sim/spec/car_settings.h"

namespace trov::data {
class CarDatabase;
}

// Whether a garage car could have come out of a career on this disc: parts the car can wear, not
// an NA tune with a turbo kit, and settings that are stock or within a slider's reach. Online play
// checks other players' cars with it.

namespace trov::game {

/// The parts the car may have in a slot, its stock part first; empty for an unknown car or slot.
std::vector<std::uint64_t> fittable_parts(const data::CarDatabase& database,
                                          const std::string& code, std::size_t slot);

/// The first problem in English, or empty when the set is one a career can build.
std::string garage_setup_problem(const data::CarDatabase& database, const std::string& code,
                                 const data::PartIds& parts, const sim::CarSettings& settings);

}  // namespace trov::game
