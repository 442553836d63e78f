#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "race/hud/events/event_display.h"

namespace trov::race {

/// Which layout the HUD uses. Modes 3, 5 and 10 have rows only on discs that bring their own.
using HudMode = std::uint8_t;

namespace hud_modes {
inline constexpr HudMode kRace = 0;
inline constexpr HudMode kEndurance = 1;
inline constexpr HudMode kLicense = 2;
inline constexpr HudMode kMachineTime = 4;
inline constexpr HudMode kFreeRun = 6;
inline constexpr HudMode kBattle = 7;      ///< Halves one above the other.
inline constexpr HudMode kBattleWide = 8;  ///< Halves side by side.
inline constexpr HudMode kMachineSpeed = 9;
inline constexpr HudMode kReplay = 11;
inline constexpr HudMode kDemo = 12;
inline constexpr HudMode kFreePractice = 13;
inline constexpr HudMode kTimeTrial = 14;
inline constexpr HudMode kLogger = 15;
inline constexpr int kModes = 16;
}  // namespace hud_modes

/// The bits of `HudData::items`.
namespace hud_item {
inline constexpr std::uint8_t kMeters = 0x01;  ///< Meters, speed and gear.
inline constexpr std::uint8_t kName = 0x02;
inline constexpr std::uint8_t kTimes = 0x04;  ///< Lap counter, times, marks and messages.
inline constexpr std::uint8_t kMap = 0x08;
inline constexpr std::uint8_t kSteering = 0x10;
inline constexpr std::uint8_t kTyres = 0x20;
inline constexpr std::uint8_t kPedals = 0x40;
inline constexpr std::uint8_t kLive = 0xAF;  ///< What the driving HUD shows.
}  // namespace hud_item

/// What a layout row places.
namespace hud_part {
inline constexpr std::uint8_t kRank = 1;
inline constexpr std::uint8_t kLapCounter = 2;
/// Slot 0 the in-car set, 1 the chase set, 64 the plain speed box.
inline constexpr std::uint8_t kMeters = 3;
inline constexpr std::uint8_t kTyres = 5;
inline constexpr std::uint8_t kPrompt = 6;
inline constexpr std::uint8_t kMessages = 7;
inline constexpr std::uint8_t kLicenseMark = 8;  ///< Slots 0 to 2: the first to third mark.
inline constexpr std::uint8_t kMap = 9;
inline constexpr std::uint8_t kTimeLine = 11;  ///< The slot is a TimeLine.
inline constexpr std::uint8_t kSteering = 12;
inline constexpr std::uint8_t kPedals = 13;  ///< Slot 1 in the logger view: the capacity gauge.
inline constexpr std::uint8_t kMiniMeter = 16;
inline constexpr std::uint8_t kSpeedDigits = 18;
inline constexpr std::uint8_t kGear = 19;
inline constexpr std::uint8_t kName = 23;
inline constexpr std::uint8_t kTitle = 26;
inline constexpr std::uint8_t kSpeedBoxSlot = 64;
}  // namespace hud_part

/// The slot of a time line: what it shows.
enum class TimeLine : std::uint8_t {
    lap_list = 1,
    total = 2,
    best = 3,
    last = 4,
    lap = 5,
    best_alt = 6,
    record = 7,
    record_lap = 8,
    pole = 9,
    time = 10,
    record_speed = 11,  ///< A speed line with no value.
    best_speed = 12,    ///< A speed line showing `test_value`.
    fastest = 13,
    total_time = 14,
};

/// One frame of what the HUD shows for one player: a plain copyable value, filled by the race
/// screen and read by every HUD drawing call. Times are seconds, -1 for none, unless stated.
struct HudData {
    struct Point {
        float x = 0;
        float z = 0;
    };
    struct Rect {
        float x = 0;
        float y = 0;
        float w = 0;
        float h = 0;
    };

    HudMode mode = 0;
    std::uint8_t items = hud_item::kLive;
    bool live = true;  ///< Driving, not a replay or a demo: the prompt line and the rank need it.
    float speed_kmh = 0;
    float rpm = 0;
    float rev_limit = 7000;     ///< Chooses the tachometer dial.
    float shift_rpm = 6800;     ///< Where the shift light comes on; 0 for a single gear.
    float top_speed_kmh = 250;  ///< Chooses the speedometer dial.
    bool imperial = false;
    bool turbo = false;
    float boost = 0;
    std::int32_t gear = 1;  ///< Negative is reverse, 0 neutral.
    std::uint8_t gearbox_mode = 1;
    std::uint8_t state_flag = 0;  ///< Copied from the car's presentation state; nothing draws it.
    bool in_car = false;          ///< Selects the in-car variants of rows.
    float accel = 0;
    float brake = 0;
    float steering = 0;
    std::int32_t lap = 0;  ///< From 1; 0 before the start.
    double lap_time = 0;
    double last_lap = -1;
    double best_lap = -1;
    double total_time = -1;
    std::vector<double> lap_times;  ///< Oldest first.
    std::int32_t laps_done = 0;
    std::int32_t lap_lines = 3;
    double record_time = -1;
    bool pole_icon = false;  ///< The pole line shows a car's picture for its label.
    bool finished = false;
    bool wrong_way = false;
    std::string prompt;  ///< Game text.
    bool prompt_alert = false;
    std::int32_t total_laps = 0;
    std::int32_t rank = 0;
    std::int32_t cars = 0;
    double countdown = -1;   ///< Above 0 the seconds left, 0 the start, negative nothing.
    std::string car_name;    ///< Game text, shown in replays.
    std::string event_name;  ///< Nothing draws it.
    std::string view_name;
    float x = 0;  ///< The player's car on the ground, for the course map.
    float z = 0;
    std::vector<Point> others;
    bool battle = false;
    double since_finish = -1;
    std::int32_t winner = 0;  ///< Of a battle: player 1 or 2.
    Rect safe_area = {0, 0, 640, 360};
    std::vector<Rect> controls;  ///< The touch controls.
    /// Where another layer draws over the HUD in this frame, as the camera editor's panel: a
    /// group that would reach into one is left out whole.
    std::vector<Rect> covered;
    std::array<double, 3> targets = {-1, -1, -1};  ///< A licence test's marks.
    float test_value = -1;
    bool tyres_valid = false;
    std::array<std::int32_t, 4> tyres = {};  ///< Colour indices, in the tyre picture's order.
    bool raw_layout = false;                 ///< No widening to the screen's aspect.
    bool auto_drive = false;
    double odometer_km = 0;
    double trip_m = 0;
    std::int32_t lamp_green = 0;  ///< 0 off, 1 lit, 2 blinking.
    std::int32_t lamp_amber = 0;
    std::uint8_t lamp_red = 0;
    bool oil_worn = false;
    bool gear_lit = true;
    std::int32_t hint_gear = -1;  ///< The gear to shift to; 0 or less none.
    bool hint_blink = false;
    std::string title;  ///< Game text, upper case.
    float title_alpha = 1;
    std::vector<EventDisplay::Message> messages;
    bool icon_shown = false;
    float icon_dx = 0;
    float icon_dy = 0;
    float prev_accel = -1;  ///< Of the previous frame, for the pedal boxes' smear.
    float prev_brake = -1;
    bool hybrid = false;
    float capacity = 0;  ///< Of the hybrid's store, as a fraction.
    bool capacity_flow = true;
};

}  // namespace trov::race
