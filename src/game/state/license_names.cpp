/*
 * Turns licences and medals into fixed texts by using the enum value as a table index, after a
 * range check that gives odd values a fallback text.
 */
#include "game/state/license_names.h"

#include <array>

namespace trov::game {
namespace {

constexpr std::array<const char*, kLicenses> kNames = {"B", "A", "IB", "IA", "S", "R"};
// Same order as `kNames`, but the last id is "d" where the name is "R": `license_from_menu_id`
// gives 5 for "d" and -1 for "r".
constexpr std::array<std::string_view, kLicenses> kMenuIds = {"b", "a", "ib", "ia", "s", "d"};
constexpr std::array<const char*, 3> kMedals = {"gold", "silver", "bronze"};

bool in_range(License license) {
    // A negative value wraps to a huge unsigned one, -1 to 4294967295, so one comparison rejects
    // both ends.
    const auto value = static_cast<std::uint32_t>(license);
    return value < kLicenses;
}

}  // namespace

const char* license_name(License license) {
    return in_range(license) ? kNames[static_cast<std::size_t>(license)] : "-";
}

const char* license_menu_id(License license) {
    return in_range(license) ? kMenuIds[static_cast<std::size_t>(license)].data() : "";
}

int license_from_menu_id(std::string_view id) {
    for (std::size_t i = 0; i < kMenuIds.size(); ++i) {
        if (kMenuIds[i] == id) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

const char* medal_name(Medal medal) {
    const auto value = static_cast<std::uint32_t>(medal);
    return value < kMedals.size() ? kMedals[value] : "none";
}

}  // namespace trov::game
