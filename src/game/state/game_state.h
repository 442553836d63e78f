#pragma once

#include <array>
#include <bitset>
#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "data/tables/table_id.h"
#include "game/options/expert_rules.h"
#include "game/state/vexlin_state.h"
#include "sim/spec/car_settings.h"

// The whole state of one career. Plain values that own everything they hold: copied and moved
// freely, with no behaviour beyond construction. The career rules change it, the career save
// writes and reads every member, the PS2 save import and export and the save editor map it.
// Whoever holds one uses it from one thread.

namespace trov::game {

constexpr std::size_t kGarageLimit = 200;
constexpr std::size_t kWheelLimit = 199;
constexpr std::size_t kLicenseResults = 48;
constexpr std::size_t kArcadeBestSize = 144;
constexpr std::size_t kArcadeTimeTrials = 10;
constexpr std::size_t kArcadeCarLevels = 12;
/// Shop goods are numbered 0..86; the owned set has room for 88.
constexpr std::size_t kGoodsBits = 88;
/// A place that was never reached.
constexpr std::int32_t kNoPlace = 8;

/// A new engine runs in for 300 km before it gives its full power.
constexpr float kNewEngine = -300000.0f;

/// One licence test. It has a result when it has a medal or a time.
struct LicenseResult {
    std::int32_t medal = -1;  ///< `Medal`: 0 gold, 1 silver, 2 bronze, -1 none
    double time = -1.0;       ///< best seconds; negative for none

    bool has_result() const { return medal != -1 || time >= 0; }
    bool operator==(const LicenseResult&) const = default;
};

/// Distance, engine and oil wear, and dirt of one car.
struct CarCondition {
    double distance = 0.0;      ///< metres driven
    float engine = kNewEngine;  ///< metres: below 0 running in, from 500000 worn, at most 600000
    float oil = 0.0f;           ///< metres: below 0 fresh, 300000 worn until changed
    float dirt = 0.0f;          ///< how dirty it looks; a wash sets 0

    bool operator==(const CarCondition&) const = default;
};

struct GarageCar {
    std::uint32_t serial = 0;  ///< given when the car entered the garage
    std::string code;          ///< the car's label in the car database
    /// The prize set of a prize car, the arcade entry of a Vexlin car; empty for a bought car.
    std::string origin;
    std::int32_t color = 0;         ///< index into the model's colours
    data::PartIds parts{};          ///< fitted part ids by slot; 0 for an empty slot
    std::bitset<kGoodsBits> owned;  ///< shop goods owned for this car
    sim::CarSettings settings;
    std::int32_t ref_final = 0;  ///< the fitted gearbox's stock final drive
    /// The final drive from which the gear slider last made the ratios; 0 means `ref_final`.
    /// Not saved.
    std::int32_t gear_final = 0;
    std::string wheel;  ///< the fitted wheel's name; empty for the stock wheels
    CarCondition condition;

    bool operator==(const GarageCar&) const = default;
};

struct Championship {
    std::string series;  ///< empty when none runs
    std::vector<std::string> rounds;
    std::int32_t round = 0;  ///< the next round to run
    /// The player's points first, then one per opponent in `opponent_cars` order.
    std::vector<std::int32_t> points;
    std::vector<std::string> opponent_cars;
    std::vector<std::int32_t> opponent_paints;  ///< one per opponent, or empty

    bool in_progress() const {
        return !series.empty() && round >= 0 && static_cast<std::size_t>(round) < rounds.size();
    }
    bool operator==(const Championship&) const = default;
};

/// A car setup the player stored.
struct SettingFile {
    std::string code;
    data::PartIds parts{};
    sim::CarSettings settings;
    std::int32_t ref_final = 0;
    std::uint32_t day = 0;
    std::int64_t saved_at = 0;  ///< seconds since 1970
    std::int32_t power_ps = 0;
    std::string comment;  ///< carried over from the setup it replaced

    bool operator==(const SettingFile&) const = default;
};

/// Best machine-test results; -1 for none. Lower times and higher speeds are better.
struct MachineRecords {
    double time_400 = -1.0;
    double time_1000 = -1.0;
    double top_speed = -1.0;
    std::string car_400;
    std::string car_1000;
    std::string car_top_speed;

    bool operator==(const MachineRecords&) const = default;
};

/// One row of a ranking.
struct RankEntry {
    double time = 0.0;  ///< the result, always above 0
    std::string car;
    std::int32_t day = 0;
    /// The holder. One byte with its high bit set names entry (byte ^ 0xFF) of the disc's
    /// record holders.
    std::string name;
    std::uint32_t stamp = 0;  ///< see record_dates.h
    std::string car_label;    ///< up to 31 characters, as PS2 saves store it

    bool operator==(const RankEntry&) const = default;
};

struct GameState {
    static constexpr std::uint32_t kFirstRandom = 0x87654321;

    std::int64_t credits = 0;  ///< never below none
    std::uint32_t day = 1;     ///< a day passes for every race or test entered
    std::uint32_t races = 0;
    std::uint32_t wins = 0;
    std::int64_t prize_money = 0;  ///< all won so far, a statistic
    double distance = 0.0;         ///< metres in the whole career
    std::uint32_t next_serial = 0;
    std::uint32_t trophies = 0;
    std::uint32_t prize_cars = 0;
    /// Bits 0..5 the licences obtained, bits 6..15 the trophy models drawn at championship wins.
    std::uint32_t trophy_flags = 0;
    std::uint32_t rng = kFirstRandom;  ///< the career's `GameRandom` state
    std::vector<GarageCar> garage;     ///< newest first, at most `kGarageLimit`
    std::int32_t ride = -1;            ///< the car driven in races; -1 for none
    std::vector<std::string> wheels;   ///< bought, at most `kWheelLimit`
    /// Test t of licence l is element 8 l + t.
    std::array<LicenseResult, kLicenseResults> licenses{};
    std::map<std::string, std::int32_t> race_best;  ///< best place per event code
    std::set<std::string> prizes;                   ///< prize sets already given
    Championship championship;
    std::vector<SettingFile> setting_files;
    MachineRecords machine_records;
    bool short_ending_seen = false;
    bool long_ending_seen = false;
    bool vexlin_transfer = false;
    std::map<std::string, std::vector<RankEntry>> rankings;  ///< by ranking key, best first
    std::string player;
    std::string fcomment;           ///< free comment text carried from and to PS2 saves
    std::int32_t arcade_level = 0;  ///< arcade course groups open, 0..6
    std::array<bool, kArcadeCarLevels> arcade_car_levels{};  ///< level n at element n - 1
    /// Bits 0..11 top three in a prize race of grade 5..8, 12..15 arcade wins by difficulty,
    /// 16 a paid finish below third, 17..19 licence medals gold, silver, bronze.
    std::uint32_t trophy_set = 0;
    /// Best arcade place by difficulty row and course: row r, course i at r n + i.
    std::array<std::int32_t, kArcadeBestSize> arcade_best = filled<kArcadeBestSize>(kNoPlace);
    std::array<std::int32_t, kArcadeTimeTrials> arcade_time_ranks =
        filled<kArcadeTimeTrials>(kNoPlace);
    ExpertRules expert;
    VexlinState vexlin;
    std::vector<std::uint8_t> ps2_options;  ///< an imported PS2 save's options, byte for byte

    /// The best place reached in an event; `kNoPlace` when none.
    std::int32_t best_position(const std::string& code) const;

    bool operator==(const GameState&) const = default;

private:
    template <std::size_t N>
    static constexpr std::array<std::int32_t, N> filled(std::int32_t value) {
        std::array<std::int32_t, N> values{};
        values.fill(value);
        return values;
    }
};

}  // namespace trov::game
