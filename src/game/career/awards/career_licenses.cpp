/*
 * Keeps the medals and times of the licence tests and decides what they open and earn. A test code
 * is split into a licence index and a test index, which together pick one entry of a flat array in
 * the state. A run goes through the judge, which turns its time into a medal, and then through the
 * booking, which updates the entry, compares the licence before and after, and asks for prizes
 * when it is all gold. A lower medal number is better: 0 is gold, 2 is bronze, and -1 means none.
 */
#include "game/career/awards/career_licenses.h"

#include <cmath>

#include "game/career/events/career_codes.h"
#include "game/career/events/career_entry.h"
#include "game/state/license_names.h"

namespace trov::game {
namespace {

constexpr std::size_t kTestDigitAt = 6;
// Gold, silver and bronze set bits 17, 18 and 19 of the trophy set.
constexpr std::uint32_t kMedalBit = 17;

/// The test's index 0..7 from its seventh character; -1 when it names none.
std::int32_t test_of(const std::string& code) {
    // The length is tested first, so that the character exists before it is read. '1' gives 0 and
    // '8' gives 7.
    if (code.size() <= kTestDigitAt || code[kTestDigitAt] < '1' || code[kTestDigitAt] > '8') {
        return -1;
    }
    return code[kTestDigitAt] - '1';
}

// Entries lie licence after licence: with eight tests to a licence, test 3 of licence 2 is entry
// 19. Neither index is checked here, so callers must do it.
const LicenseResult& test_result(const GameState& state, std::int32_t license, std::int32_t t) {
    return state.licenses[static_cast<std::size_t>(license * kLicenseTests + t)];
}

bool valid(std::int32_t license) {
    return license >= 0 && license < kLicenses;
}

}  // namespace

// A medal of any colour will do, but no test may lack one. An index out of range counts as not
// held.
bool license_held(const GameState& state, std::int32_t license) {
    if (!valid(license)) {
        return false;
    }
    for (std::int32_t t = 0; t < kLicenseTests; ++t) {
        if (test_result(state, license, t).medal == -1) {
            return false;
        }
    }
    return true;
}

bool license_all_gold(const GameState& state, std::int32_t license) {
    if (!valid(license)) {
        return false;
    }
    for (std::int32_t t = 0; t < kLicenseTests; ++t) {
        if (test_result(state, license, t).medal != 0) {
            return false;
        }
    }
    return true;
}

// Searches from the top and stops at the first one held, so lower licences may still be missing.
// Licence 5 is not considered.
std::int32_t highest_license(const GameState& state) {
    for (std::int32_t license = 4; license >= 0; --license) {
        if (license_held(state, license)) {
            return license;
        }
    }
    return -1;
}

// Page 3 needs licences 0, 1 and 2. Page 0 and numbers outside the range are not restricted.
Check can_open_license_page(const GameState& state, std::int32_t page) {
    if (page < 1 || page > 4) {
        return Check::ok;
    }
    for (std::int32_t below = 0; below < page; ++below) {
        if (!license_held(state, below)) {
            return Check::no_license;
        }
    }
    return Check::ok;
}

// The result points into the state, not at a copy, so it must not be used after the state is gone.
const LicenseResult* license_result(const GameState& state, const std::string& code) {
    const std::int32_t license = license_index_of(code);
    const std::int32_t test = test_of(code);
    if (license < 0 || test < 0) {
        return nullptr;
    }
    return &test_result(state, license, test);
}

Check can_take_test(const GameState& state, const std::string& code) {
    const std::int32_t license = license_index_of(code);
    const std::int32_t test = test_of(code);
    if (license < 0 || test < 0) {
        return Check::unknown;
    }
    // A closed page is reported before any missing medal, so the caller learns the first obstacle.
    if (const Check page = can_open_license_page(state, license); page != Check::ok) {
        return page;
    }
    // The last test also needs a medal, of any colour, in each of the licence's other tests.
    if (test == kLicenseTests - 1) {
        for (std::int32_t t = 0; t < kLicenseTests - 1; ++t) {
            if (test_result(state, license, t).medal == -1) {
                return Check::no_last_exam;
            }
        }
    }
    return Check::ok;
}

std::int32_t judge(const ZvData& data, const std::string& code, bool finished, double seconds) {
    const std::optional<EventRules> rules = event_rules(data, code);
    if (!finished || !(seconds > 0) || !rules) {
        return -1;
    }
    // Rounded to whole milliseconds before comparing, so 61.2344 s counts as 61234 and still meets
    // a limit of 61234. The cap of 4e9 keeps huge or infinite times within 32 bits.
    const auto ms = static_cast<std::uint32_t>(std::llround(std::min(seconds * 1000, 4e9)));
    if (ms <= rules->gold_ms) {
        return 0;
    }
    if (ms <= rules->silver_ms) {
        return 1;
    }
    return ms <= rules->bronze_ms ? 2 : -1;
}

// An unknown test or a medal outside -1 to 2 gives an empty award and leaves the state alone.
// Medal -1 is reported in the award but changes no entry.
Award record_license_medal(const ZvData& data, GameState& state, const PrizeDesk& desk,
                           const std::string& code, std::int32_t medal, double seconds) {
    Award award;
    const std::int32_t license = license_index_of(code);
    const std::int32_t test = test_of(code);
    if (license < 0 || test < 0 || medal < -1 || medal > 2) {
        return award;
    }
    // Both are read before the entry changes, as only the difference shows that this run completed
    // the licence.
    const bool held_before = license_held(state, license);
    const bool gold_before = license_all_gold(state, license);
    award.medal = medal;
    if (medal != -1) {
        state.trophy_set |= 1u << (kMedalBit + static_cast<std::uint32_t>(medal));
        LicenseResult& result =
            state.licenses[static_cast<std::size_t>(license * kLicenseTests + test)];
        if (result.medal == -1 || medal < result.medal) {
            result.medal = medal;
        }
        // A negative time means none yet. Time and medal are kept separately, so the best of each
        // may come from different runs.
        if (result.time < 0 || seconds < result.time) {
            result.time = seconds;
        }
    }
    if (!held_before && license_held(state, license)) {
        award.license_obtained = true;
        state.trophy_flags |= 1u << static_cast<std::uint32_t>(license);
        award.notices.push_back(std::string("License ") +
                                license_name(static_cast<License>(license)) + " obtained");
    }
    const bool gold_now = license_all_gold(state, license);
    award.all_gold = !gold_before && gold_now;
    // Each further gold run on an all-gold licence asks again, and the prize rules decide whether
    // a set may repeat. The entry must be written by now, because those rules read the medals from
    // the state.
    if (gold_now && medal == 0) {
        award.prize_cars =
            award_prizes(data, state, desk, std::string(license_prefix(license)) + "0000");
        // Set even when no car was given, so the list of cars may be empty.
        award.prizes_given = true;
    }
    return award;
}

Licenses::Licenses(const std::shared_ptr<const ZvData>& data, GameState& state, Prizes& prizes)
    : data_(data), state_(state), prizes_(prizes) {}

bool Licenses::license_held(std::int32_t license) const {
    return game::license_held(state_, license);
}

bool Licenses::license_all_gold(std::int32_t license) const {
    return game::license_all_gold(state_, license);
}

std::int32_t Licenses::highest_license() const {
    return game::highest_license(state_);
}

Check Licenses::can_open_license_page(std::int32_t page) const {
    return game::can_open_license_page(state_, page);
}

Check Licenses::can_take_test(const std::string& code) const {
    return game::can_take_test(state_, code);
}

std::int32_t Licenses::judge(const std::string& code, bool finished, double seconds) const {
    return game::judge(*data_, code, finished, seconds);
}

// A failed or too slow run is booked as medal -1.
Award Licenses::record_license(const std::string& code, bool finished, double seconds) {
    return record_license_medal(code, judge(code, finished, seconds), seconds);
}

Award Licenses::record_license_medal(const std::string& code, std::int32_t medal, double seconds) {
    return game::record_license_medal(*data_, state_, prizes_.desk(), code, medal, seconds);
}

}  // namespace trov::game
