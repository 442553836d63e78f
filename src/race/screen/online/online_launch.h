#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "core/bytes/bytes.h"
#include "sim/field/source/car_source.h"
#include "sim/spec/engine_condition.h"

namespace trov::data {
class CarDatabase;
}

namespace trov::race_screen {

/// What the online screen hands the race screen when the session starts a race.
struct OnlineLaunch {
    std::string course;
    std::string car;         ///< The car's label, as the lobby chose it.
    std::int32_t paint = 0;  ///< The local paint index of that car.
    std::int32_t laps = 2;
    Bytes car_record;  ///< The encoded description of this machine's car.
    bool manual = false;
    bool asm_on = true;
    bool tcs_on = true;
    /// A script drives the session, and nobody reads why a race could not start: the run ends.
    bool scripted = false;
};

/// This machine's own car as its description builds it here.
struct OwnOnlineCar {
    /// The catalogue car the description stands on, else its own label: the car raced.
    std::string car;
    std::string name;  ///< As texts show it.
    std::int32_t paint = 0;
    race::ExactCarSource source;
    sim::EngineCondition condition{};
    bool arcade = false;
    bool garage = false;
    std::string wheel;  ///< A garage car's fitted wheel; empty for its own.
    bool racing_gearbox = false;
};

/// None when the description does not decode.
std::optional<OwnOnlineCar> resolve_own_car(const data::CarDatabase& database, const Bytes& record,
                                            const std::string& course);

}  // namespace trov::race_screen
