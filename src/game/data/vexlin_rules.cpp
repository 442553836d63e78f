/*
 * Builds the flat tables of a Vexlin disc's rules from career data that is already loaded, and
 * looks things up in them. `vexlin_rules` copies courses and licences in table order, so a
 * course's position serves as its number, then turns prize sets into keys through `parse_key`. The
 * arcade classes and indices of the prize cars must be resolved beforehand, since the keys copy
 * them.
 */
#include "game/data/vexlin_rules.h"

#include <algorithm>

#include "game/data/zv_data.h"

namespace trov::game {
namespace {

constexpr std::size_t kKeySize = 5;
constexpr std::size_t kSecondKeySize = 7;

bool digit(char c) {
    return c >= '0' && c <= '9';
}

}  // namespace

// Checks the length first, so that the reads up to `name[4]` stay inside the string. "C05H1_S"
// gives course 5, kind 'H', level 1 and `second` set; "C05H1_X" has an allowed length but gives
// none.
std::optional<VexlinRules::Key> VexlinRules::parse_key(const std::string& name) {
    if (name.size() < kKeySize || name[0] != 'C' || !digit(name[1]) || !digit(name[2]) ||
        !digit(name[4])) {
        return std::nullopt;
    }
    const char kind = name[3];
    if (kind != 'H' && kind != 'L' && kind != 'N') {
        return std::nullopt;
    }
    Key key;
    if (name.size() == kSecondKeySize && name.ends_with("_S")) {
        key.second = true;
    } else if (name.size() != kKeySize) {
        return std::nullopt;
    }
    key.code = name;
    key.course = 10 * (name[1] - '0') + (name[2] - '0');
    key.kind = kind;
    key.level = name[4] - '0';
    return key;
}

const VexlinRules::Key* VexlinRules::key(const std::string& code) const {
    const auto found = std::ranges::find(keys, code, &Key::code);
    return found != keys.end() ? &*found : nullptr;
}

std::int32_t VexlinRules::course_index(const std::string& course) const {
    const auto found = std::ranges::find(courses, course);
    return found != courses.end() ? static_cast<std::int32_t>(found - courses.begin()) : -1;
}

VexlinRules vexlin_rules(const ZvData& data) {
    VexlinRules rules;
    if (const auto found = data.arcade_courses.find("SINGLE_RACE");
        found != data.arcade_courses.end()) {
        for (const ZvData::ArcadeCourse& course : found->second) {
            rules.courses.push_back(course.code);
        }
    }
    if (const auto found = data.arcade_cars.find("CLASS_LICENSE");
        found != data.arcade_cars.end()) {
        for (const ZvData::ArcadeCar& car : found->second) {
            rules.licenses.push_back(car.label2);
        }
    }
    for (const PrizeSet& set : data.prize_sets) {
        std::optional<VexlinRules::Key> key = VexlinRules::parse_key(set.name);
        if (!key || set.cars.empty()) {
            continue;
        }
        // Only the first car of the set counts for the key.
        key->car_class = set.cars.front().arcade_group;
        key->car_index = set.cars.front().arcade_index;
        rules.keys.push_back(std::move(*key));
    }
    return rules;
}

}  // namespace trov::game
