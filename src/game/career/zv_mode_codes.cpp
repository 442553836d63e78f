/*
 * Reads a league's name or a time trial's number out of a race code's text alone, without looking
 * at the career. A code that fits no known form gives an empty string or -1.
 */
#include "game/career/zv_mode.h"

namespace trov::game {
namespace {

constexpr std::int32_t kTimeTrials = 10;

bool is_digit(char c) {
    return c >= '0' && c <= '9';
}

}  // namespace

std::string ZvMode::code_league(std::string_view code) {
    if (code.empty()) {
        return {};
    }
    switch (code.front()) {
    case 'D':
        return "dirt";
    case 'E':
        return "end";
    case 'G':
        // The markers are tried in this order, so a code holding two takes the first.
        if (code.find("_e_") != std::string_view::npos) {
            return "beginner";
        }
        if (code.find("_n_") != std::string_view::npos) {
            return "amateur";
        }
        if (code.find("_h_") != std::string_view::npos) {
            return "pro";
        }
        return {};
    default:
        return {};
    }
}

std::int32_t ZvMode::time_trial_index(std::string_view code) {
    const bool arcade = code.size() == 8 && code.starts_with("AT");
    const bool short_form = code.size() == 4 && code.starts_with("tt");
    // The length tests run first, so positions 2 and 3 exist. "tt07" gives 6, while "tt00" and
    // "tt11" give -1.
    if (!(arcade || short_form) || !is_digit(code[2]) || !is_digit(code[3])) {
        return -1;
    }
    const std::int32_t number = (code[2] - '0') * 10 + (code[3] - '0');
    return number >= 1 && number <= kTimeTrials ? number - 1 : -1;
}

}  // namespace trov::game
