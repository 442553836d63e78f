#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "game/online/car/online_car.h"
#include "sim/build/convert/convert.h"

namespace trov::data {
class CarDatabase;
}
namespace trov::sim::exact {
struct ProgramData;
}

// Whether a peer's car can be raced here, as the peer races it: the physics of its build on this
// disc, digested so that two machines can compare them.
namespace trov::game {

/// The car's parameter block as an online race builds it; none when it cannot be built here.
std::optional<sim::exact::ParamBlock> online_car_params(const data::CarDatabase& database,
                                                        const sim::exact::ProgramData& program,
                                                        const OnlineCar& car);

/// SHA-256 of that block.
std::optional<std::array<std::uint8_t, 32>> online_car_digest(
    const data::CarDatabase& database, const sim::exact::ProgramData& program,
    const OnlineCar& car);

/// Whether its mod package may be asked of its owner.
bool mod_download_offered(const data::CarDatabase& database, const OnlineCar& car);

/// `model_shown` tells whether a car model of that name can be drawn here; `program` may be null,
/// and then digests are not compared. A car whose setup this disc could not give is never built:
/// it is `bad_setup` with the reason in `*problem`.
CarHere online_car_here(const data::CarDatabase& database, const sim::exact::ProgramData* program,
                        const OnlineCar& car,
                        const std::function<bool(const std::string&)>& model_shown,
                        std::string* problem);

/// "is not on this disc" and the like; empty for the answers that need no words.
const char* car_here_text(CarHere here);

}  // namespace trov::game
