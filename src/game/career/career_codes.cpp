/*
 * Sorts event codes purely by their characters: whether a code is of an accepted mode, which
 * league it belongs to and which time trial it names. Codes that fit no pattern give false, an
 * empty string or -1.
 */
#include "game/career/career_codes.h"

namespace trov::game {
namespace {

constexpr std::int32_t kTimeTrials = 10;

bool is_digit(char c) {
    return c >= '0' && c <= '9';
}

}  // namespace

bool zv_mode_code(std::string_view code) {
    if (code.empty()) {
        return false;
    }
    switch (code.front()) {
    case 'D':
    case 'E':
    case 'G':
        return true;
    case 'L':
        // The length is tested first because code[2] may not exist.
        return code.size() >= 3 &&
               (code[2] == 'A' || code[2] == 'B' || code[2] == 'R' || code[2] == 'S');
    case 'M':
        return code.size() >= 2 && (code[1] == '1' || code[1] == '4' || code[1] == 'M');
    default:
        return false;
    }
}

std::string code_league(std::string_view code) {
    if (code.empty()) {
        return {};
    }
    switch (code.front()) {
    case 'D':
        return "dirt";
    case 'E':
        return "end";
    case 'G':
        // A G code with none of the three marks has no league, although zv_mode_code accepts it.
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

std::int32_t time_trial_index(std::string_view code) {
    const bool arcade = code.size() == 8 && code.starts_with("AT");
    const bool short_form = code.size() == 4 && code.starts_with("tt");
    if (!(arcade || short_form) || !is_digit(code[2]) || !is_digit(code[3])) {
        return -1;
    }
    const std::int32_t number = (code[2] - '0') * 10 + (code[3] - '0');
    // Codes count from 1 and the index from 0: "tt07" gives 6, while "tt00" and "tt11" give -1.
    return number >= 1 && number <= kTimeTrials ? number - 1 : -1;
}

}  // namespace trov::game
