#pragma once

// Finding the race of a mod event that an event code stands for.

#include <cstdint>
#include <string_view>

namespace trov::data {

class CarDatabase;
struct ModEventRace;

/// `ModEventRace::grid` of a race whose opponents line up in the order of its lineup, not drawn.
constexpr std::int32_t kListedGrid = 1;

/// The race whose event record the code names, or null when the code is no mod event's race (a
/// championship's own code included).
const ModEventRace* mod_event_race(const CarDatabase& database, std::string_view code);

}  // namespace trov::data
