/*
 * Turns edits into consistent career state with the help of the disc's data: a medal brings a
 * time, a milestone bit and the licence flag with it. set_every_license_medal goes through
 * set_license_medal, which asks medal_limit for a time and update_license_held for the flag. The
 * odometer functions share shows_miles, so reading, limit and writing back agree on the unit.
 */
#include "game/saves/career_edits.h"

#include <algorithm>
#include <cmath>

#include "disc/release/units.h"
#include "game/career/zv_mode.h"
#include "game/data/zv_data.h"
#include "game/state/license_names.h"

namespace trov::game {
namespace {

constexpr const char* kLicensePrefixes[] = {"L0B", "L0A", "LIB", "LIA", "L0S", "L0R"};
constexpr std::uint32_t kFirstMedalMilestone = 0x20000;
constexpr const char* kSingleRace = "SINGLE_RACE";
constexpr std::size_t kTestDigitAt = 6;

constexpr double kMetresPerKm = 1000.0;
constexpr double kMetresPerMile = 1609.344;
constexpr std::uint32_t kMaxKm = 7999999;
constexpr std::uint32_t kMaxMiles = 4970969;
constexpr double kMaxMetres = 7999999820.0;

bool shows_miles(const ZvData& data) {
    return speed_unit().value_or(data.units.miles);
}

/// The time that earns a medal in a test: its limit, or none.
double medal_limit(const ZvMode& mode, const std::string& code, std::int32_t medal) {
    const std::optional<EventRules> rules = mode.entry.rules(code);
    if (!rules) {
        return -1.0;
    }
    // Indexed by medal: 0 gold, 1 silver, 2 bronze, so the caller must pass a value from 0 to 2.
    const std::uint32_t limits[] = {rules->gold_ms, rules->silver_ms, rules->bronze_ms};
    const std::uint32_t limit = limits[medal];
    // A limit of 0 ms means none and becomes -1; 61500 ms becomes 61.5 seconds.
    return limit == 0 ? -1.0 : limit / 1000.0;
}

void update_license_held(ZvMode& mode, std::int32_t license) {
    const std::uint32_t bit = 1u << license;
    if (mode.licenses.license_held(license)) {
        mode.state.trophy_flags |= bit;
    } else {
        mode.state.trophy_flags &= ~bit;
    }
}

}  // namespace

std::string license_test_code(const ZvMode& mode, std::int32_t license, std::int32_t test) {
    // Tests count from 0 but codes from 1: licence 1, test 2 looks for '3' at index 6 and, when
    // the catalogue has no match, yields "L0A0003".
    const char digit = static_cast<char>('1' + test);
    const char* id = license_menu_id(static_cast<License>(license));
    if (const LicenseCourse* course = mode.data->catalog.license(id)) {
        for (const std::string& code : course->tests) {
            if (game::license_index_of(code) == license && code.size() > kTestDigitAt &&
                code[kTestDigitAt] == digit) {
                return code;
            }
        }
    }
    if (license < 0 || license >= kLicenses) {
        return {};
    }
    return std::string(kLicensePrefixes[license]) + "000" + digit;
}

void set_license_medal(ZvMode& mode, std::int32_t license, std::int32_t test, std::int32_t medal) {
    if (license < 0 || license >= kLicenses || test < 0 || test >= kLicenseTests) {
        return;
    }
    LicenseResult& result = mode.state.licenses[static_cast<std::size_t>(license * 8 + test)];
    if (medal < 0) {
        result = {-1, -1.0};
    } else if (medal <= 2) {
        const std::string code = license_test_code(mode, license, test);
        result.medal = medal;
        // A time that already earns exactly this medal is kept. One that would earn a better or
        // worse medal gives way to the limit, so that medal and time agree.
        const bool earns = result.time > 0 && mode.licenses.judge(code, true, result.time) == medal;
        if (!earns) {
            result.time = medal_limit(mode, code, medal);
        }
        // Gold sets 0x20000, silver 0x40000 and bronze 0x80000. The bits are added here but not
        // taken back when a medal is cleared.
        mode.state.trophy_set |= kFirstMedalMilestone << medal;
    }
    update_license_held(mode, license);
}

void set_every_license_medal(ZvMode& mode, std::int32_t medal) {
    for (std::int32_t license = 0; license < kLicenses; ++license) {
        for (std::int32_t test = 0; test < kLicenseTests; ++test) {
            set_license_medal(mode, license, test, medal);
        }
    }
}

void win_every_race(ZvMode& mode) {
    // The race list holds the championships too, which the series' events leave out.
    for (const std::string& code : mode.data->result_codes) {
        // Places count from 0, so 0 is a win.
        mode.state.race_best[code] = 0;
    }
}

std::int32_t arcade_course_level_max(const ZvData& data) {
    const auto found = data.arcade_courses.find(kSingleRace);
    if (found == data.arcade_courses.end() || found->second.empty()) {
        return 1;
    }
    std::int32_t highest = found->second.front().level;
    for (const ZvData::ArcadeCourse& course : found->second) {
        highest = std::max(highest, course.level);
    }
    return highest + 1;
}

void open_arcade(ZvMode& mode) {
    // The larger value wins, so a career already past the computed level is not set back.
    mode.state.arcade_level =
        std::max(mode.state.arcade_level, arcade_course_level_max(*mode.data));
    mode.state.arcade_car_levels.fill(true);
}

OilState oil_state(float oil) {
    return game::oil_age(oil) < 0.5f ? OilState::fresh : OilState::used;
}

std::uint32_t odometer_units(const ZvData& data, double metres) {
    const bool miles = shows_miles(data);
    const double clean = metres > 0 ? metres : 0.0;  // a NaN counts as nothing too
    const double units = clean / (miles ? kMetresPerMile : kMetresPerKm);
    const double limit = miles ? kMaxMiles : kMaxKm;
    // 5000 m reads as 5 km, or as 3 miles since 3.1 is cut, not rounded. The limit is applied
    // first, which keeps the cast in range.
    return static_cast<std::uint32_t>(std::trunc(std::min(units, limit)));
}

std::uint32_t odometer_units_max(const ZvData& data) {
    return shows_miles(data) ? kMaxMiles : kMaxKm;
}

double odometer_metres(const ZvData& data, std::uint32_t units) {
    const double metres = units * (shows_miles(data) ? kMetresPerMile : kMetresPerKm);
    // The highest counts give 7999999000 m in kilometres and about 7999999134 m in miles, so the
    // cap cuts only counts above odometer_units_max.
    return std::min(metres, kMaxMetres);
}

}  // namespace trov::game
