#pragma once

#include <string>
#include <string_view>

#include "game/online/car_rules.h"

namespace trov {

namespace data {
class CarDatabase;
}
namespace net {
class Session;
}

/// What the rules in force are read from: the host's own rules and course when this machine
/// hosts, the settings the host sent otherwise.
struct RulesSource {
    const net::Session& session;
    const game::CarRules& host_rules;
    std::string_view host_course;  ///< the lobby's selected course
    const data::CarDatabase& database;
};

/// The car rules of the race being set up, with the dirt flag of its course. Main thread.
game::CarRules rules_of(const RulesSource& source);

/// "Dirt tires", "All types" or "5 of 12 types": the tyre part of the rules in a few words.
std::string tire_rule_summary(const game::CarRules& rules);

}  // namespace trov
