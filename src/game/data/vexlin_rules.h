#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace trov::game {

struct ZvData;

/// The Vexlin edition's rules, read once from a disc's career data: its single-race courses, the
/// event of each licence test and the keys, prize sets that unlock arcade cars. Empty for the
/// main game. A plain value; any thread may read it.
struct VexlinRules {
    /// A key: "C", two digits, 'H', 'L' or 'N', a digit, and for a second present "_S".
    struct Key {
        std::string code;
        std::int32_t course = 0;  ///< a course number, or for kind 'L' a licence number
        char kind = 'N';  ///< 'H' a race won at a pro tier, 'N' won at any, 'L' a licence test
        std::int32_t level = 0;  ///< for 'L': 0 any medal, else gold
        bool second = false;
        std::string car_class;  ///< the arcade class of the car it unlocks
        std::int32_t car_index = -1;

        bool operator==(const Key&) const = default;
    };

    std::vector<std::string> courses;   ///< a course's number is its position
    std::vector<std::string> licenses;  ///< the event code of each licence test
    std::vector<Key> keys;

    /// The key that a name spells, with no car yet; none for any other name.
    static std::optional<Key> parse_key(const std::string& name);
    /// The first key of that code, or null.
    const Key* key(const std::string& code) const;
    /// -1 for a course not in `courses`.
    std::int32_t course_index(const std::string& course) const;
};

/// The rules of a Vexlin disc's career data.
VexlinRules vexlin_rules(const ZvData& data);

}  // namespace trov::game
