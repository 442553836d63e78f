#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace trov::race_screen {

/// The developer's race, from `TROV_RACE`: "key=value" items separated by commas. Read once, when
/// the race screen is made, and never written after. A plain value, one per race screen.
struct DebugPreset {
    std::string course;
    std::string car;
    std::int32_t cam = -1;  ///< A camera mode to start in; -1 keeps the default.
    std::int32_t paint = 0;
    bool auto_drive = false;  ///< "auto": the player's car drives itself.
    bool mt = false;          ///< Manual gearbox.
    bool present = false;     ///< `TROV_RACE` exists.
    bool hud = true;
    bool perf = false;
    bool gpusync = false;
    bool sheen = true;
    bool pause = false;
    std::int32_t pause_sel = 0;
    bool prerace = false;
    bool zvq = false;
    bool watch = false;
    bool save = false;
    bool ghost = true;
    bool music = true;
    double warp = 0;  ///< Seconds of race run at once when the race starts.
    double quit = 0;  ///< Seconds after which the program quits; 0 never.
    double rwarp = 0;
    double retry = -1;
    std::int32_t retry_count = 0;
    bool demo_drive = false;
    double leave = 0;
    std::int32_t place = 0;
    std::int32_t exit_laps = 0;
    double pause_at = 0;
    double skip_at = 0;
    std::int32_t pod_prompt = 0;
    std::string replay;
    std::string event;
    bool p2 = false;
    bool quick = false;
    std::int32_t laps = 0;
    std::string split;
    std::string car2;
    std::string tt_event;
    std::string script;  ///< Timed inputs, "key:value@seconds" separated by ";".
    float line = 0;
    std::int32_t pod_stops = 0;
    std::int32_t pod_stops2 = 0;
    std::int32_t prize = -1;
    bool demo = false;
    std::string qm;
    std::int32_t ropts = -1;
    std::int32_t rmode = -1;
    std::int32_t rtarget = -1;
    std::int32_t hudmode = -1;
    std::int32_t ritems = -1;
    std::int32_t rcam = -1;
    float lcursor = -1;
    float oyaw = 0.6f;
    float opitch = 0.25f;
    float odist = 7.0f;
};

/// The race that a launch resolved, whatever launched it: the developer preset's items, over which
/// a menu, the online session, the camera editor or a watched replay write the course, the car,
/// its paint and what else they choose, and from which the run takes the one-shot items it uses
/// up. The race reads the plan, never the preset. A plain value, one per race screen.
struct LaunchPlan : DebugPreset {
    LaunchPlan() = default;
    explicit LaunchPlan(const DebugPreset& preset) : DebugPreset(preset) {}
};

/// The preset of a `TROV_RACE` value; without one, the defaults. Malformed items are skipped.
DebugPreset parse_preset(std::optional<std::string_view> text);

/// Reads `TROV_RACE` now.
DebugPreset read_preset();

}  // namespace trov::race_screen
