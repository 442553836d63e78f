/*
 * Lists the codes of the demonstrations and turns a code into a title or a file name. Both
 * conversions tell the two kinds of code apart by length and first letters, then cut the numbers
 * out at fixed positions.
 */
#include "game/demos/demonstrations.h"

#include <cstdlib>

#include "core/text/strings.h"

namespace trov::game {
namespace {

constexpr const char* kLicencePrefixes[] = {"0B", "0A", "IB", "IA", "0S", "0R"};
constexpr int kLicenceTests = 8;
constexpr int kTimeTrials = 10;

bool is_time_trial(const std::string& code) {
    return code.size() == 8 && code.starts_with("AT");
}

bool is_licence_test(const std::string& code) {
    return code.size() == 7 && code.starts_with("L");
}

// Reads just the two digits after "AT", so AT100001 gives 10 and the final "0001" plays no part.
int time_trial_number(const std::string& code) {
    return std::atoi(code.substr(2, 2).c_str());
}

/// The licence's letters without a leading "0", and the test's number.
std::pair<std::string, int> licence_test(const std::string& code) {
    // L0B0001 yields "0B", then "B" and 1. LIB0003 yields "IB" and 3, because only a leading zero
    // is dropped.
    std::string prefix = code.substr(1, 2);
    if (prefix.starts_with('0')) {
        prefix.erase(0, 1);
    }
    return {prefix, std::atoi(code.substr(3).c_str())};
}

std::vector<std::string> all_codes() {
    std::vector<std::string> codes;
    for (const char* prefix : kLicencePrefixes) {
        for (int n = 1; n <= kLicenceTests; ++n) {
            codes.push_back(strprintf("L%s000%d", prefix, n));
        }
    }
    for (int n = 1; n <= kTimeTrials; ++n) {
        // The padding to two digits keeps each code at the eight characters that is_time_trial()
        // asks for.
        codes.push_back(strprintf("AT%02d0001", n));
    }
    return codes;
}

}  // namespace

const std::vector<std::string>& demonstration_codes() {
    // Built on the first call and kept until the program ends, so callers may hold on to the
    // reference.
    static const std::vector<std::string> codes = all_codes();
    return codes;
}

std::string demonstration_mode(const std::string& code) {
    if (is_time_trial(code)) {
        return "Time Trial " + std::to_string(time_trial_number(code));
    }
    if (is_licence_test(code)) {
        const auto [prefix, number] = licence_test(code);
        return "License " + prefix + "-" + std::to_string(number);
    }
    return code;
}

std::string demonstration_file(const std::string& code) {
    if (is_time_trial(code)) {
        return "TT" + std::to_string(time_trial_number(code)) + "_demo";
    }
    if (is_licence_test(code)) {
        const auto [prefix, number] = licence_test(code);
        return prefix + std::to_string(number) + "_demo";
    }
    return code;
}

}  // namespace trov::game
