#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// An event's record lists up to 32 opponents, each with a colour; a race draws its field from them.

namespace trov {
struct GameRandom;
}

namespace trov::data {
class CarDatabase;
struct Event;
}  // namespace trov::data

namespace trov::race {

/// The labels in slot order; "?" for an id that has none.
std::vector<std::string> event_pool(const data::CarDatabase& db, const data::Event& event);

/// Whether a car, a variant or an arcade car exists and is on offer in the database's language.
bool pool_entry_available(const data::CarDatabase& db, std::string_view label);

/// Draws slots as the game does, with one random value each. Slots repeat only once all that are
/// not `excluded` have been drawn.
std::vector<std::uint32_t> draw_pool(GameRandom& random, const std::vector<bool>& excluded,
                                     int count);

/// -1 for a slot that the record does not have.
std::int32_t pool_color_id(const data::Event& event, int slot);

/// `colours`, when given, is replaced by the colour id of each opponent.
std::vector<std::string> draw_opponents(const data::CarDatabase& db, const data::Event& event,
                                        int count, GameRandom& random,
                                        std::vector<std::uint32_t>* colours = nullptr);

/// The same without chance: the available entries in turn.
std::vector<std::string> listed_opponents(const data::CarDatabase& db, const data::Event& event,
                                          int count, std::vector<std::uint32_t>* colours = nullptr);

}  // namespace trov::race
