/*
 * Answers questions about progress from the rules and the player's state without changing either.
 * Courses and licences share one numbering, from 0 to the course count, and a medal of -1 means
 * none while 0 is the gold.
 */
#include "game/vexlin/vexlin_progress.h"

#include <algorithm>
#include <array>
#include <string_view>

namespace trov::game {
namespace {

constexpr std::array<std::string_view, 4> kStatuses = {"TRANSFER", "PODRACE", "MOVIE0", "MOVIE1"};
// Ten courses at four points each. Five completed courses give 20 points, or 0.5; twelve would
// give 1.2, which is capped at 1.
constexpr float kPointsForAll = 40.0f;

bool digit(char c) {
    return c >= '0' && c <= '9';
}

std::int32_t course_count(const VexlinRules& rules) {
    return static_cast<std::int32_t>(rules.courses.size());
}

}  // namespace

VexlinRun vexlin_run(const VexlinRules& rules, const std::string& event,
                     const std::string& course) {
    if (event.empty()) {
        return {};
    }
    // A licence number is the last two digits, so an event ending in "07" gives level 0 and index
    // 7, whatever the course. A bare "LC" fails the digit test.
    if (event.size() >= 2 && event.starts_with("LC")) {
        const char tens = event[event.size() - 2];
        const char ones = event.back();
        if (!digit(tens) || !digit(ones)) {
            return {};
        }
        return {0, 10 * (tens - '0') + (ones - '0')};
    }
    const char last = event.back();
    const std::int32_t index = rules.course_index(course);
    // A race's level is its last character, and its index comes from the course, so both must be
    // known for a run to count.
    if (last < '1' || last > '3' || index < 0) {
        return {};
    }
    return {last - '0', index};
}

// Difficulty 2 turns "A_abc_0001" into "A_abc_0003", which vexlin_run reads back as level 3. There
// is no carry into the next digit.
std::string vexlin_race_code(const std::string& code, int difficulty) {
    std::string raised = code;
    if (difficulty >= 1 && !raised.empty()) {
        raised.back() = static_cast<char>(raised.back() + difficulty);
    }
    return raised;
}

bool vexlin_course_open(const VexlinState& state, std::int32_t course) {
    return state.medal(course) != -1;
}

bool vexlin_all_won(const VexlinRules& rules, const VexlinState& state) {
    // Without courses the loop would find nothing unwon and report true.
    if (rules.courses.empty()) {
        return false;
    }
    for (std::int32_t course = 0; course < course_count(rules); ++course) {
        if (!state.won_any(course)) {
            return false;
        }
    }
    return true;
}

bool vexlin_all_won_pro(const VexlinRules& rules, const VexlinState& state) {
    if (rules.courses.empty() || state.places.empty()) {
        return false;
    }
    for (std::int32_t course = 0; course < course_count(rules); ++course) {
        if (!state.won_pro(course)) {
            return false;
        }
    }
    return true;
}

bool vexlin_all_licenses(const VexlinRules& rules, const VexlinState& state) {
    if (rules.courses.empty() || state.licenses.empty()) {
        return false;
    }
    // Licences are counted by the number of courses, one for each.
    for (std::int32_t license = 0; license < course_count(rules); ++license) {
        if (state.medal(license) == -1) {
            return false;
        }
    }
    return true;
}

// Each key on the slot must be present, so a car with two keys stays locked until both are
// granted. The class name must be spelled as in the rules.
bool vexlin_slot_locked(const VexlinRules& rules, const VexlinState& state,
                        const std::string& car_class, std::int32_t index) {
    return std::ranges::any_of(rules.keys, [&](const VexlinRules::Key& key) {
        return key.car_index == index && key.car_class == car_class && !state.present(key.code);
    });
}

float vexlin_completion(const VexlinRules& rules, const VexlinState& state) {
    if (rules.courses.empty()) {
        return 0.0f;
    }
    int points = 0;
    for (std::int32_t i = 0; i < course_count(rules); ++i) {
        points += state.won_any(i) ? 1 : 0;
        points += state.won_pro(i) ? 1 : 0;
        // A gold medal scores here and again on the next line.
        points += state.medal(i) != -1 ? 1 : 0;
        points += state.medal(i) == 0 ? 1 : 0;
    }
    return std::min(static_cast<float>(points) / kPointsForAll, 1.0f);
}

bool vexlin_status_reached(const VexlinRules& rules, const VexlinState& state,
                           const std::string& name) {
    if (std::ranges::find(kStatuses, name) != kStatuses.end()) {
        return state.present(name);
    }
    // Other names must parse as a key and be among the rules' keys; being in the presents is not
    // enough.
    const std::optional<VexlinRules::Key> key = VexlinRules::parse_key(name);
    return key && rules.key(key->code) && state.present(key->code);
}

}  // namespace trov::game
