/*
 * Keeps one car's lap list and finds the slot for each sector time, while `new_run` empties the
 * list and opens it again.
 */
#include "sim/race/flow/entry_records.h"

namespace trov::sim::exact {

void EntryRecords::add_lap(std::uint32_t time) {
    ++laps;
    if (closed) {
        return;
    }
    total += time;
    // Lap 1001 pushes out the first and makes `dropped` 1, but `total` still includes the lost
    // time.
    if (lap_times.size() >= kMaxLapTimes) {
        lap_times.erase(lap_times.begin());
        ++dropped;
    }
    lap_times.push_back(time);
}

std::uint32_t& EntryRecords::sector_slot(std::int32_t sector) {
    // Byte offsets in the console's record.
    constexpr std::uint32_t kSectorsAt = 4572;
    constexpr std::uint32_t kTopSpeedAt = 8448;

    if (sector >= 0 && sector < kMaxSectors) {
        return sectors[sector];
    }
    if (sector == kMaxSectors) {
        return last_lap;
    }
    if (sector == kMaxSectors + 1) {
        return best_record;
    }
    // Sector 6 gives 4572 + 24 = 4596, a key in `overflow`; sector 969 gives 8448, the top speed.
    const std::uint32_t offset = kSectorsAt + 4 * static_cast<std::uint32_t>(sector);
    return offset == kTopSpeedAt ? top_speed : overflow[offset];
}

void new_run(EntryRecords& entry) {
    entry.closed = entry.laps = entry.dropped = entry.total = 0;
    entry.lap_times = std::vector<std::uint32_t>();
}

}  // namespace trov::sim::exact
