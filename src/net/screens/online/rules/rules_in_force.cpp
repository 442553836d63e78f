/*
 * Puts together the car rules that apply in the lobby and words their tyre part. The host's rules
 * and course come from its own selection, a guest's from the session's settings. The dirt flag is
 * worked out from the course on either side.
 */
#include "net/screens/online/rules/rules_in_force.h"

#include <bit>

#include "core/text/strings.h"
#include "net/session/session.h"
#include "race/screen/launch/race_entries.h"

namespace trov {
namespace {

constexpr int kTireTypes = 12;
constexpr std::uint16_t kAllTires = 0x0FFF;

// Leaves the dirt flag unset, since it is not copied from the settings; rules_of() fills it in.
game::CarRules sent_rules(const net::Settings& settings) {
    game::CarRules rules;
    rules.mods = settings.mods;
    rules.stock_only = settings.stock_only;
    rules.max_ps = settings.max_ps;
    rules.car_class = settings.car_class;
    rules.category = settings.category;
    rules.drive = settings.drive;
    rules.aspiration = settings.aspiration;
    rules.stock_settings = settings.stock_settings;
    rules.tires = settings.tires;
    return rules;
}

}  // namespace

game::CarRules rules_of(const RulesSource& source) {
    const bool hosting = source.session.hosting();
    game::CarRules rules = hosting ? source.host_rules : sent_rules(source.session.settings());
    const std::string course =
        hosting ? std::string(source.host_course) : source.session.settings().course;
    rules.dirt = race_screen::is_dirt_course(source.database, course);
    return rules;
}

std::string tire_rule_summary(const game::CarRules& rules) {
    if (rules.dirt) {
        return "Dirt tires";
    }
    // The mask keeps bits above the twelve types out of the count: 0xF01F becomes 0x001F, which
    // gives "5 of 12 types".
    const int allowed = std::popcount(static_cast<unsigned>(rules.tires & kAllTires));
    if (allowed == kTireTypes) {
        return "All types";
    }
    return strprintf("%d of %d types", allowed, kTireTypes);
}

}  // namespace trov
