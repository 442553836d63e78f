#pragma once

#include <cstdint>
#include <string>

#include "game/data/vexlin_rules.h"
#include "game/state/vexlin_state.h"

// The Vexlin edition's progress over its rules: which event a result belongs to, wins, licences,
// locked cars, completion and the statuses. Pure; any thread.

namespace trov::game {

/// A finished event: `level` 0 for a licence test, 1..3 for a race at that difficulty, -1 for
/// none; `index` the licence or course number.
struct VexlinRun {
    std::int32_t level = -1;
    std::int32_t index = -1;

    bool operator==(const VexlinRun&) const = default;
};

VexlinRun vexlin_run(const VexlinRules& rules, const std::string& event, const std::string& course);
/// The race code with its last character raised by the difficulty (0 or less: unchanged).
std::string vexlin_race_code(const std::string& code, int difficulty);

/// A course opens for single races once its licence test has a medal.
bool vexlin_course_open(const VexlinState& state, std::int32_t course);
bool vexlin_all_won(const VexlinRules& rules, const VexlinState& state);
bool vexlin_all_won_pro(const VexlinRules& rules, const VexlinState& state);
bool vexlin_all_licenses(const VexlinRules& rules, const VexlinState& state);
/// Whether a key not yet granted still locks that car of the class.
bool vexlin_slot_locked(const VexlinRules& rules, const VexlinState& state,
                        const std::string& car_class, std::int32_t index);
/// 0 to 1: four points a course (won, won at a pro tier, licence medal, licence gold) over 40.
float vexlin_completion(const VexlinRules& rules, const VexlinState& state);
/// For "TRANSFER", "PODRACE", "MOVIE0", "MOVIE1" or a key code of the rules: granted yet.
bool vexlin_status_reached(const VexlinRules& rules, const VexlinState& state,
                           const std::string& name);

}  // namespace trov::game
