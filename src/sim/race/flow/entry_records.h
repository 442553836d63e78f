#pragma once

#include <array>
#include <map>
#include <vector>

#include "sim/race/flow/race_time.h"

namespace trov::sim::exact {

inline constexpr int kMaxSectors = 4;

/// Each counts from the start of the lap.
using SectorTimes = std::array<std::uint32_t, kMaxSectors>;
inline constexpr SectorTimes kNoSectorTimes = {kNoTime, kNoTime, kNoTime, kNoTime};

/// One car's laps and best times.
struct EntryRecords {
    static constexpr std::size_t kMaxLapTimes = 1000;

    std::uint32_t closed = 0;  ///< Laps still count, but are no longer listed.
    std::uint32_t laps = 0;
    std::uint32_t dropped = 0;  ///< From the front of `lap_times`.
    std::uint32_t total = 0;
    std::vector<std::uint32_t> lap_times;
    SectorTimes best_sectors = kNoSectorTimes;
    std::uint32_t best_lap_time = kNoTime;  ///< Also of laps that may not enter the records.
    SectorTimes sectors = kNoSectorTimes;   ///< Of the lap in progress.
    std::uint32_t last_lap = 0;
    std::uint32_t best_record = kNoTime;
    std::uint32_t top_speed = 0;  ///< The machine test's, as a float's bits.
    std::map<std::uint32_t, std::uint32_t> overflow;

    void add_lap(std::uint32_t time);

    /// Where the game stores the time of a sector. A licence test of several laps numbers its
    /// sectors on from lap to lap, and so runs over into the members that follow `sectors`.
    std::uint32_t& sector_slot(std::int32_t sector);
};

/// Clears the laps of the last run and keeps its best times.
void new_run(EntryRecords& entry);

}  // namespace trov::sim::exact
