/*
 * Edits linked career fields together, and maps engine and oil values to coarse states and back.
 * Counts out of range are clamped, and a place out of range removes the result, so the setters
 * need no error return.
 */
#include "game/saves/progress_edits.h"

#include <algorithm>

#include "core/maths/numeric.h"

namespace trov::game {
namespace {

constexpr std::int32_t kLastPlace = 7;
constexpr std::uint32_t kAllLicences = 0x3F;
constexpr std::uint32_t kBronzeMilestone = 0x80000;
constexpr std::int32_t kBronze = 2;

constexpr float kRunInBand = -150000.0f;
constexpr float kWornBand = 550000.0f;
constexpr float kWornEngine = 600000.0f;
constexpr float kFreshOil = -300000.0f;
constexpr float kUsedOil = 300000.0f;

}  // namespace

void set_races(GameState& state, std::uint32_t count) {
    state.races = std::min(count, kMaxRaceCount);
    // With 50 wins, setting 20 races leaves 20 wins; set_wins(50) on 20 races raises the races to
    // 50.
    state.wins = std::min(state.wins, state.races);
}

void set_wins(GameState& state, std::uint32_t count) {
    state.wins = std::min(count, kMaxRaceCount);
    state.races = std::max(state.races, state.wins);
}

void set_race_best(GameState& state, const std::string& code, std::int32_t place) {
    if (place >= 0 && place <= kLastPlace) {
        state.race_best[code] = place;
    } else {
        state.race_best.erase(code);
    }
}

void clear_race_results(GameState& state) {
    state.race_best.clear();
}

bool apply_vexlin_transfer(GameState& state, std::int64_t amount) {
    // The flag is tested before anything changes, so a second call adds no credits.
    if (state.vexlin_transfer) {
        return false;
    }
    state.vexlin_transfer = true;
    state.credits = saturating_add(state.credits, amount);
    state.trophy_flags |= kAllLicences;
    state.trophy_set |= kBronzeMilestone;
    for (LicenseResult& result : state.licenses) {
        // Medals already won stay, and the time of a filled-in one is left as it was.
        if (result.medal == -1) {
            result.medal = kBronze;
        }
    }
    return true;
}

std::string championship_code(const RaceSeries& series) {
    if (series.events.empty() || series.events.front().size() < 2) {
        return {};
    }
    const std::string& first = series.events.front();
    // A first code of "abc05" becomes "abc00"; the size check above keeps the subtraction from
    // wrapping.
    return first.substr(0, first.size() - 2) + "00";
}

EngineState engine_state(float engine) {
    // Both bounds belong to the middle band: -150000 and 550000 are run_in, as is a NaN, which
    // fails both comparisons.
    if (engine < kRunInBand) {
        return EngineState::fresh;
    }
    return engine > kWornBand ? EngineState::worn : EngineState::run_in;
}

float engine_wear(EngineState state) {
    switch (state) {
    case EngineState::fresh:
        return kNewEngine;
    case EngineState::worn:
        return kWornEngine;
    default:
        return 0.0f;
    }
}

float oil_value(OilState state) {
    return state == OilState::fresh ? kFreshOil : kUsedOil;
}

}  // namespace trov::game
