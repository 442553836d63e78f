#include "game/career/events/career_race.h"

#include "game/career/events/career_codes.h"

namespace trov::game {
namespace {

constexpr std::size_t kArcadeCodeSize = 8;

/// An arcade code: "A", two more characters, then 'T' (a tarmac race) or 'D' (a dirt race).
bool arcade_code(std::string_view code) {
    return code.size() == kArcadeCodeSize && code.front() == 'A';
}

bool arcade_dirt_code(std::string_view code) {
    return arcade_code(code) && code[3] == 'D';
}

/// A race whose rules expert mode changes: a career race, or a single arcade race.
bool expert_race(std::string_view mode, std::string_view code) {
    if (mode == "go_race") {
        return true;
    }
    return mode == "single_race" && arcade_code(code) && (code[3] == 'T' || code[3] == 'D');
}

}  // namespace

std::int32_t career_opponents(std::int32_t count, std::string_view mode, std::string_view code,
                              std::int32_t expert_count) {
    if (expert_count <= 0) {
        return count;
    }
    if (!expert_race(mode, code) && mode != "go_preview") {
        return count;
    }
    // A dirt race keeps its own grid: the stages have room for no more.
    if (code_league(code) == "dirt" || arcade_dirt_code(code)) {
        return count;
    }
    return expert_count;
}

std::int32_t career_race_laps(std::int32_t laps, std::string_view mode, std::string_view code,
                              std::int32_t multiplier) {
    if (laps <= 0 || !expert_race(mode, code) || code_league(code) == "end") {
        return laps;
    }
    return multiplier * laps;
}

std::int32_t career_wear_x(std::int32_t laps, std::string_view mode, std::string_view code,
                           std::int32_t wear_level) {
    if (laps <= 0 || !expert_race(mode, code) || code_league(code) == "end") {
        return 0;
    }
    return wear_level;
}

bool career_no_rubber_band(std::string_view mode, bool disabled) {
    if (disabled) {
        return false;
    }
    return mode == "go_race" || mode == "single_race";
}

}  // namespace trov::game
