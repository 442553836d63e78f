#pragma once

#include <string>

#include "sim/field/source/car_source.h"

namespace trov::data {
class CarDatabase;
}
namespace trov::game {
struct OnlineCar;
}
namespace trov::sim {
struct EngineCondition;
}

namespace trov::race {

/// Where the exact car of an online player's description comes from, on the course `course`.
/// A garage car brings its engine's wear into `*condition`; every other car starts it fresh.
ExactCarSource exact_online_source(const data::CarDatabase& db, const game::OnlineCar& car,
                                   const std::string& course, sim::EngineCondition* condition);

}  // namespace trov::race
