#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "audio/cars/car_extra_sounds.h"
#include "audio/cars/opponent_engines.h"
#include "audio/motor/placement.h"
#include "data/database/parts.h"
#include "sim/view/car_facts.h"
#include "sim/view/vehicle_state.h"
#include "sim/view/vehicle_telemetry.h"

namespace trov::data {
class CarDatabase;
}

namespace trov::race_screen {

/// The engine sound that one player's engine was last loaded with. Two picks are equal when every
/// member is.
struct EnginePick {
    std::uint16_t sound_id = 0;  ///< 0: no engine sound.
    std::uint8_t variant = 0;
    std::string sound_name;  ///< A mod car's sound folder, or empty.
    std::string car_label;   ///< The car the pick was made for.

    bool operator==(const EnginePick&) const = default;
};

/// What a car's extra sounds need of the database.
struct SoundCar {
    float drag = 0.35f;  ///< The drag coefficient.
    bool gearbox_whine = false;
};

/// The car label that the database keeps a car's records under: the label itself, else its
/// variant's car; none when it knows neither.
std::optional<std::string> base_car_label(const data::CarDatabase& database,
                                          const std::string& label);

/// A car's drag and gearbox whine from its aero and gearbox records; the defaults for a car the
/// database does not know.
SoundCar car_sound_facts(const data::CarDatabase& database, const std::string& label);

/// The engine sound of a car: its facts' when they name one, else `fallback` when the label is the
/// fallback's car, else the database's sound for the car's stock engine, muffler and turbo.
EnginePick pick_engine_sound(const data::CarDatabase& database,
                             const std::optional<race::CarFacts>& facts, const std::string& label,
                             const data::EngineSoundPick& fallback,
                             const std::string& fallback_label);

/// An opponent's engine for `OpponentEngines`: its facts' sound when they name one, else its base
/// car's stock sound, else silence. `drag` comes from the opponent's `SoundCar`.
race::OpponentEngines::Car opponent_engine(const data::CarDatabase& database,
                                           const race::CarFacts& facts, const std::string& label,
                                           float drag);

/// The ratio of the engaged gear: the reverse ratio below 0, 0 in neutral or beyond the last gear;
/// 1 when the car has no ratios.
float engaged_gear_ratio(const race::CarFacts& facts, std::int32_t gear);

/// The mean spin of the driven wheels, in radians a second.
float driven_wheel_spin(const race::CarFacts& facts, const sim::VehicleState& state);

/// A car's extra sounds for one frame, without its place: the offsets and the Doppler factor keep
/// their defaults.
race::CarExtraSounds::Frame extra_frame(const race::CarFacts& facts,
                                        const sim::VehicleTelemetry& telemetry,
                                        const sim::VehicleState& state, const SoundCar& car,
                                        race::SoundView view);

}  // namespace trov::race_screen
