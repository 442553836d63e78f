#pragma once

// A career event that a mod adds, as its ini file in the mod's "events" folder describes it, and
// the reader and writer of that file. Plain values; nothing here touches the disc or a database.

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace trov::data {

/// The paint of a lineup entry that is drawn when the race starts.
constexpr std::uint32_t kDrawnPaint = 0xFFFFFFFF;

/// One lineup entry: a disc car, a car variant, or "tune:" and a tune clause's name.
struct ModEventCar {
    std::string car;
    std::uint32_t paint = kDrawnPaint;
};

struct ModEventPrize {
    std::string car;
    std::int32_t paint = -1;  ///< Below 0: one picked when the car is given.
};

/// A tuned car that lineups may name: the disc car and the tune shop's items fitted to it.
struct ModEventTune {
    std::string name;
    std::string car;
    std::vector<std::string> parts;
};

/// One race. The settings that read -1 are as the disc race the event is built on has them.
struct ModEventRace {
    std::string course;
    std::int32_t laps = 3;
    std::vector<ModEventCar> opponents;  ///< The race's own lineup; empty for none.
    std::int32_t cars = 0;               ///< Opponents, 0 to 31; 0 for as many as the lineup.
    std::int32_t skill = -1;             ///< 0 easy, 1 normal, 2 hard, 3 professional.
    std::int32_t start = -1;             ///< 0 standing, 1 rolling.
    std::int32_t tire_wear = -1;         ///< 0 off, 1 on.
    std::int32_t catch_up = -1;          ///< 0 off, 1 on.
    std::int32_t grid = 0;               ///< 0 drawn, 1 listed.
    std::int32_t place = 0;              ///< The player's grid place: 0 last, 1 pole, up to 32.
};

struct ModEventDef {
    std::string id;    ///< The file's name without ".ini".
    std::string mod;   ///< Set by the loader: the mod that holds the file.
    std::string file;  ///< Set by the loader: the file's host path.
    std::string title;
    std::string description;
    std::string picture;
    std::string icon;
    std::string league;
    std::string base;  ///< A disc event to build the races on; empty lets the builder choose.
    bool championship = false;
    std::array<std::int32_t, 6> prizes{};
    std::int32_t bonus = 0;
    std::vector<ModEventPrize> prize_cars;  ///< At most 4.
    std::vector<std::int32_t> points;       ///< By place, at most 32, each 0 to 999.
    std::int32_t license = 0;               ///< Index in `kLicenses`.
    std::int32_t drivetrain = 0;            ///< Index in `kDrives`.
    std::int32_t aspiration = 0;            ///< Index in `kAspirations`.
    std::int32_t cars = 0;                  ///< Index in `kClasses`.
    std::vector<std::string> allowed;       ///< The only cars that may enter; empty for any.
    std::vector<ModEventCar> opponents;     ///< The lineup of races without their own.
    std::vector<ModEventTune> tunes;
    std::vector<ModEventRace> races;
};

inline constexpr std::array<std::string_view, 7> kLicenses = {"none", "b", "a", "ib",
                                                              "ia",   "s", "r"};
inline constexpr std::array<std::string_view, 6> kDrives = {"any", "ff", "fr", "4wd", "mr", "rr"};
inline constexpr std::array<std::string_view, 3> kAspirations = {"any", "na", "turbo"};
inline constexpr std::array<std::string_view, 4> kClasses = {"any", "race", "tuned", "stock"};
inline constexpr std::array<std::string_view, 5> kSkills = {"league", "easy", "normal", "hard",
                                                            "professional"};
inline constexpr std::array<std::string_view, 3> kStarts = {"league", "standing", "rolling"};
inline constexpr std::array<std::string_view, 3> kWears = {"league", "off", "on"};
inline constexpr std::array<std::string_view, 3> kCatchUps = {"league", "off", "on"};

/// The definition, or nothing with the reason in `error`. Values that were corrected or left out
/// are reported in `warnings`. `mod` and `file` stay empty.
std::optional<ModEventDef> parse_mod_event(std::string_view text, std::string_view id,
                                           std::string* error = nullptr,
                                           std::vector<std::string>* warnings = nullptr);

/// The file text; reading it back gives the same definition but for what the file's name and
/// place say, and the keys that a championship or a single race does not use.
std::string format_mod_event(const ModEventDef& def);

/// The keyword of a stored entry rule; out-of-range values are clamped.
std::string_view license_key(int value);
std::string_view drivetrain_key(int value);
std::string_view aspiration_key(int value);
std::string_view car_class_key(int value);

}  // namespace trov::data
