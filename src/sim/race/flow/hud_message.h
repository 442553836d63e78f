#pragma once

#include <array>
#include <cstdint>

namespace trov::sim::exact {

struct Car;
struct ProgramData;

/// What the HUD tells a driver; a car's `x51c` holds the current one.
enum class HudMessage : std::uint8_t {
    none = 0,
    wrong_way = 1,
    wrong_way_in_pits = 2,
    auto_drive = 4,
    auto_drive_full_throttle = 5,
    pit_too_fast = 7,
    pit_race_over = 8,
    pit_nothing_to_do = 9,
    pit_lane = 10,
    pit_stop = 11,
    pit_wrong_entry = 12,
    stop_here = 16,
    stop_missed = 17,
};

/// How many ticks each message stays; 255 is for good.
using HudDurations = std::array<std::uint32_t, 18>;

HudDurations hud_messages(const ProgramData& program);

/// A message without duration does not replace one that is still running.
void hud_message(Car& car, const HudDurations& durations, HudMessage message);

/// The message for a car that the AI drives in the player's place.
HudMessage auto_drive_message(const Car& car);

}  // namespace trov::sim::exact
