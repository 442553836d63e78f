/*
 * Builds the 64-byte race configuration from an event record and derives the catch-up and
 * tyre-wear parameters from it. `race_config` copies scattered runs of bytes to their fixed
 * places, and the other functions read them back through the offsets in `config_at`. The
 * configuration is a plain array owned by the caller, so changes such as `clear_rubber_band` count
 * only for parameters derived afterwards.
 */
#include "sim/build/race_config.h"

#include <algorithm>
#include <stdexcept>

#include "sim/build/table_view.h"

namespace trov::sim::exact {
namespace {

using namespace config_at;

constexpr std::size_t kEventRecordSize = 488;
constexpr std::size_t kCourseCategoryByte = 8;
constexpr std::uint32_t kWearSlipCapByte = 142;  // of the static physics block

struct Run {
    std::size_t to;
    std::size_t from;  ///< in the event record
    std::size_t count;
};

// The last run ends at byte 487, which is why a record needs 488 bytes. The speed-up rate lies
// behind its two gaps in the record and is moved in front of them. Bytes that no run names stay
// zero, among them the upper byte of the time limit.
constexpr Run kRuns[] = {
    {kRunUp, 408, 3},       {kGripPercent, 412, 24},  {kCatchUpStrength, 436, 1},
    {kCatchUpMode, 438, 1}, {kSlowDown, 439, 3},      {kSpeedUp, 444, 1},
    {kSpeedUp + 1, 442, 2}, {kWearEnd, 445, 5},       {kWearSecondKnee, 450, 2},
    {kTimeLimit, 484, 1},   {kTimeLimit + 2, 486, 2},
};

bool stages_rise(const RaceConfig& config, std::size_t earlier, std::size_t later) {
    return config[earlier] < config[later] && config[earlier + 1] < config[later + 1];
}

}  // namespace

RaceConfig race_config(ByteSpan event_record) {
    if (event_record.size() < kEventRecordSize) {
        throw std::runtime_error("event record: too short for the race configuration");
    }
    RaceConfig config{};
    for (const Run& run : kRuns) {
        std::copy_n(&event_record[run.from], run.count, &config[run.to]);
    }
    // The record has no first knee. It is put at 4, a distance of 40000, and its loss byte stays
    // zero, so grip lost there is none.
    config[kWearFirstKnee] = config[kWearEnd] != 0 ? 4 : 0;
    return config;
}

std::uint8_t race_course_category(ByteSpan course_record) {
    // Byte 8 is read, so the record needs at least nine bytes.
    if (course_record.size() <= kCourseCategoryByte) {
        throw std::runtime_error("course record: too short");
    }
    return course_record[kCourseCategoryByte];
}

DriverOverrides driver_overrides(const RaceConfig& config) {
    return read_le<DriverOverrides>(config, kDriverOverrides);
}

// Strength and mode are kept, so `rubber_band_params` still takes its base from the strength
// afterwards.
void clear_rubber_band(RaceConfig& config) {
    std::fill_n(&config[kSlowDown], 3, 0);
    std::fill_n(&config[kSpeedUp], 3, 0);
}

RubberBand rubber_band_params(const RaceConfig& config, bool enabled) {
    if (!enabled) {
        return {.base = kOne};
    }
    // The strength sets the base even when both ramps are zero: 90 gives 0.9, and zero gives 1.
    const int strength = config[kCatchUpStrength] != 0 ? config[kCatchUpStrength] : 100;
    return {
        .down = F(config[kSlowDown]) * kHundredth,
        .down_near = F(config[kSlowDown + 1]),
        .down_far = F(config[kSlowDown + 2]) * F(10),
        .up = F(config[kSpeedUp]) * kHundredth,
        .up_near = F(config[kSpeedUp + 1]),
        .up_far = F(config[kSpeedUp + 2]) * F(10),
        .base = F(strength) * kHundredth,
    };
}

WearParams wear_params(const RaceConfig& config, const ProgramData& program, bool wear_on) {
    // Distance and loss must both rise strictly from knee to knee to end; equal neighbours turn
    // wear off. An event without wear has zeros here and fails the first test. The loss after a
    // pit stop must stay below the loss at the end.
    if (!wear_on || !stages_rise(config, kWearFirstKnee, kWearSecondKnee) ||
        !stages_rise(config, kWearSecondKnee, kWearEnd) ||
        config[kWearPitLoss] >= config[kWearEnd + 1]) {
        return {};
    }
    const auto distance = [&](std::size_t stage) { return F(config[stage]) * F(10000); };
    const auto loss = [&](std::size_t stage) { return F(config[stage + 1]) * kHundredth; };
    const TableView physics(program, ProgramData::Table::static_physics);
    return {
        .fresh_wear = -distance(kWearStart),
        .fresh_loss = loss(kWearStart),
        .low_wear = distance(kWearFirstKnee),
        .low_loss = loss(kWearFirstKnee),
        .mid_wear = distance(kWearSecondKnee),
        .mid_loss = loss(kWearSecondKnee),
        .wear_limit = distance(kWearEnd),
        .limit_loss = loss(kWearEnd),
        .pit_grip = F(100 - config[kWearPitLoss]) * kHundredth,
        .slip_cap = physics.number(kWearSlipCapByte) / F(100),
    };
}

}  // namespace trov::sim::exact
