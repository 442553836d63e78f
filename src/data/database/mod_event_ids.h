#pragma once

// The ids that mod events get in the car database.

#include <string>
#include <string_view>

namespace trov::data {

class CarDatabase;

/// "X" and the mod and event ids, lowered, with every other character than a letter or digit
/// made "_"; at most 40 characters, the longer ones cut and ended with a hash of the whole.
std::string mod_event_series(std::string_view mod, std::string_view event);

/// The disc's arcade event whose CPU drivers drive at a skill level (0 easy to 3 professional,
/// clamped), on dirt or not; empty when the disc has none.
std::string mod_event_skill_event(const CarDatabase& database, int skill, bool dirt);

}  // namespace trov::data
