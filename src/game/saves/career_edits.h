#pragma once

#include <cstdint>
#include <string>

#include "game/saves/progress_edits.h"

// The save editor's edits that follow the disc's career rules: licence medals with their times,
// every race won, the arcade opened, and the odometer in the unit the player sees.

namespace trov::game {

class ZvMode;
struct ZvData;

/// The event code of test `test` of licence `license`; a made-up code of the licence's prefix
/// when the career lists none.
std::string license_test_code(const ZvMode& mode, std::int32_t license, std::int32_t test);

/// Sets one test's medal (-1 none) and a time that earns it, and whether its licence is held.
void set_license_medal(ZvMode& mode, std::int32_t license, std::int32_t test, std::int32_t medal);
void set_every_license_medal(ZvMode& mode, std::int32_t medal);

/// Every career race won.
void win_every_race(ZvMode& mode);

/// The highest arcade level a single race opens at, plus one.
std::int32_t arcade_course_level_max(const ZvData& data);
/// Every arcade course and car level open.
void open_arcade(ZvMode& mode);

OilState oil_state(float oil);

/// Whole kilometres or miles, as the player's unit (else the disc's) says.
std::uint32_t odometer_units(const ZvData& data, double metres);
std::uint32_t odometer_units_max(const ZvData& data);
double odometer_metres(const ZvData& data, std::uint32_t units);

}  // namespace trov::game
