#pragma once

#include <optional>
#include <string>

#include "sim/spec/car_spec.h"

namespace trov::data {
struct CarVariant;
}

namespace trov::race {

// The tyre stages of the arcade's cars.
inline constexpr int kRacingTyres = 10;
inline constexpr int kDriftTyres = 11;
inline constexpr int kDirtTyres = 12;

/// A car of the arcade's list, on the tyres that it needs for one course.
struct ArcadeCar {
    std::string name;
    std::string base;  ///< The label of the car that it stands on.
    std::int32_t tyre_stage = kRacingTyres;
    sim::CarSpec spec;
};

/// On drift tyres when `tyres` is 1, else on racing tyres. On failure these return none and
/// replace `*error`, if given.
std::optional<ArcadeCar> arcade_car(const data::CarDatabase& db, const std::string& name, int tyres,
                                    const std::string& course, std::string* error = nullptr);
std::optional<ArcadeCar> arcade_car_on(const data::CarDatabase& db, const std::string& name,
                                       int stage, const std::string& course,
                                       std::string* error = nullptr);

/// The id of a car's tyre of that stage in the front or the rear table, if the database has it.
std::optional<std::uint64_t> arcade_tyre(const data::CarDatabase& db, data::TableId table,
                                         const std::string& car, int stage);

}  // namespace trov::race
