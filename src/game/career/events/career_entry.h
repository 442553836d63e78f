#pragma once

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "core/maths/random.h"
#include "game/career/events/career_types.h"
#include "game/state/check.h"
#include "game/state/game_state.h"

// Entering an event: its rules, the car's breaches of them, open series, and the opponents that
// line up with their paints.

namespace trov::game {

std::optional<EventRules> event_rules(const ZvData& data, const std::string& code);
EntryCheck check_entry(const ZvData& data, const GameState& state, const std::string& code,
                       const GarageCar& car);
Check can_enter(const ZvData& data, const GameState& state, const std::string& code);
bool series_unlocked(const ZvData& data, const GameState& state, const std::string& series);
/// Whether a build differs from the car's stock one, and the table that decided.
std::pair<bool, int> tuned_build(const data::CarDatabase& database, const std::string& code,
                                 const data::PartIds& parts);
std::vector<std::string> pick_opponents(const ZvData& data, const GameState& state,
                                        const std::string& code, std::string_view mode,
                                        GameRandom& random, std::vector<int>* paints);
int pool_paint(const ZvData& data, const std::string& label, std::int32_t color);
std::vector<int> pool_paints(const ZvData& data, const std::string& code,
                             const std::vector<std::string>& opponents);

/// The events of one career as its entry rules see them: an event's rules, what a car breaks,
/// which series are open and which opponents line up. Changes nothing. Bound for life to its
/// career's data and state. Main thread only.
class EventEntry {
public:
    EventEntry(const std::shared_ptr<const ZvData>& data, const GameState& state);

    /// The event's rules; none for an unknown event or a short record.
    std::optional<EventRules> rules(const std::string& code) const;
    /// The rules that the car breaks; none for an unknown event.
    EntryCheck check_entry(const std::string& code, const GarageCar& car) const;
    /// Whether the ridden car may enter the event.
    Check can_enter(const std::string& code) const;
    bool series_unlocked(const std::string& series) const;
    /// Whether the car differs from its stock build.
    bool tuned(const GarageCar& car) const;
    /// The opponents of a race of that event started by that menu action, drawn from `random`;
    /// `paints`, when given, receives their paints or stays empty.
    std::vector<std::string> pick_opponents(const std::string& code, std::string_view mode,
                                            GameRandom& random,
                                            std::vector<int>* paints = nullptr) const;
    /// The paint index of a colour id in a car's colours; -1 when it has none such.
    int pool_paint(const std::string& label, std::int32_t color) const;
    /// The paints that the event's pool gives its opponents; empty when none has one.
    std::vector<int> pool_paints(const std::string& code,
                                 const std::vector<std::string>& opponents) const;

private:
    const std::shared_ptr<const ZvData>& data_;  ///< the career's, followed when it changes
    const GameState& state_;
};

}  // namespace trov::game
