#pragma once

#include <optional>
#include <string>

#include "sim/spec/equipment.h"

namespace trov::race {

/// Where a race's car comes from.
struct ExactCarSource {
    std::string label;                         ///< Of a car, a variant or an arcade car.
    std::optional<data::PartIds> parts;        ///< In place of the label's own.
    std::optional<sim::CarSettings> settings;  ///< Only together with `parts`.
    std::int32_t tire = -1;                    ///< An arcade car's tyre stage; -1 keeps its tyres.
};

/// None for an unknown label, with the reason in `*error` if that is given.
std::optional<sim::exact::Equipment> exact_equipment(const data::CarDatabase& db,
                                                     const ExactCarSource& source,
                                                     std::string* error);

}  // namespace trov::race
