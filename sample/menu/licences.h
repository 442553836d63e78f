#pragma once

#include <array>

namespace trov::sample {

/// One of the career's six licences as the sample disc's menus show it.
struct LicenceName {
    const char* menu_id;  ///< The id of its pages and award layers ("b", "ia", ...).
    const char* prefix;   ///< The first three letters of its tests' event codes.
    const char* name;     ///< What the pages call it.
};

inline constexpr std::array<LicenceName, 6> kLicenceNames = {{
    {"b", "L0B", "Licence B"},
    {"a", "L0A", "Licence A"},
    {"ib", "LIB", "Licence IB"},
    {"ia", "LIA", "Licence IA"},
    {"s", "L0S", "Licence S"},
    {"d", "L0R", "Licence R"},
}};

}  // namespace trov::sample
