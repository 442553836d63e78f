/*
 * Reads what a career code says from its characters alone, with no lookup in the game data and no
 * state. Lengths are tested before fixed positions are read, so short or empty codes are valid
 * input. A code that does not match gives false, an empty string or -1, whereas `license_prefix`
 * takes an index and throws when it is out of range.
 */
#include "game/career/events/career_codes.h"

#include <array>

#include "game/state/license_names.h"

namespace trov::game {
namespace {

constexpr std::int32_t kTimeTrials = 10;
constexpr std::array<std::string_view, kLicenses> kLicensePrefixes = {"L0B", "L0A", "LIB",
                                                                      "LIA", "L0S", "L0R"};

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
        // The marks may stand anywhere in the code and are tried in this order, so a code holding
        // both "_e_" and "_n_" is "beginner".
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
    // Both forms have at least four characters, and the form is tested first, so reading positions
    // 2 and 3 stays in range.
    if (!(arcade || short_form) || !is_digit(code[2]) || !is_digit(code[3])) {
        return -1;
    }
    const std::int32_t number = (code[2] - '0') * 10 + (code[3] - '0');
    // "tt07" gives 6 and "tt10" gives 9; "tt00" and "tt11" give -1.
    return number >= 1 && number <= kTimeTrials ? number - 1 : -1;
}

std::int32_t license_index_of(std::string_view code) {
    // A bare prefix is too short: "L0B" gives -1, while "L0B1" gives 0.
    if (code.size() < 4 || code.front() != 'L') {
        return -1;
    }
    for (std::size_t i = 0; i < kLicensePrefixes.size(); ++i) {
        if (code.starts_with(kLicensePrefixes[i])) {
            return static_cast<std::int32_t>(i);
        }
    }
    return -1;
}

std::string_view license_prefix(std::int32_t license) {
    // `at` throws for an index outside 0..5; a negative one turns into a huge unsigned value and
    // throws too.
    return kLicensePrefixes.at(static_cast<std::size_t>(license));
}

}  // namespace trov::game
