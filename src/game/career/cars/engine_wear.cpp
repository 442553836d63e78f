/*
 * Carries wear between the garage and a run. `run_condition` turns a garage car's condition into
 * the run's form, `driven` advances it by the metres covered, and `end_run` writes the outcome
 * back. The garage keeps metres while the run's odometer counts units of two metres, so both ends
 * must convert by the same factor.
 */
#include "game/career/cars/engine_wear.h"

#include <algorithm>
#include <array>

namespace trov::game {
namespace {

constexpr float kOilLife = 300000.0f;
constexpr double kLongestOdometerMetres = 2.0 * 3999999910.0;
constexpr std::array<std::string_view, 5> kConditionModes = {
    "go_race", "go_machine_test", "go_free_run", "free_run", "single_race"};

}  // namespace

float oil_age(float oil) {
    // A negative value is shifted up by one oil life first: -75000 becomes 225000 / 300000 = 0.75,
    // while 450000 gives 1.5 and is cut to 1.
    const float age = (oil < 0 ? oil + kOilLife : oil) / kOilLife;
    return std::min(age, 1.0f);
}

float engine_factor(const CarCondition& condition) {
    return sim::engine_condition_factor(condition.engine, condition.oil);
}

bool carries_engine_condition(std::string_view mode) {
    return std::ranges::find(kConditionModes, mode) != kConditionModes.end();
}

sim::EngineCondition run_condition(const CarCondition& condition) {
    // Clamped before the cast, since converting a double outside the 32-bit range is undefined;
    // the upper bound, 3999999910, still fits.
    const double units = std::clamp(condition.distance * 0.5, 0.0, kLongestOdometerMetres / 2);
    return {static_cast<std::uint32_t>(units), condition.engine, condition.oil};
}

sim::EngineCondition driven(sim::EngineCondition condition, float metres) {
    if (metres <= 0) {
        return condition;
    }
    sim::odometer_step(condition.odometer, metres);
    sim::engine_condition_step(condition.engine, condition.oil, metres);
    return condition;
}

void end_run(GameState& state, std::int32_t i, const sim::EngineCondition& condition,
             std::uint32_t units) {
    // The career total grows even when `i` names no garage car; only the write to the car is
    // skipped.
    state.distance += static_cast<double>(units) * 2;
    if (i < 0 || static_cast<std::size_t>(i) >= state.garage.size()) {
        return;
    }
    CarCondition& car = state.garage[static_cast<std::size_t>(i)].condition;
    car.distance = static_cast<double>(condition.odometer) * 2;
    car.engine = condition.engine;
    car.oil = condition.oil;
}

}  // namespace trov::game
