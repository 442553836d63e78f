/*
 * Holds the flow's basic upkeep: per-car lists that grow on demand, the starting sector order, the
 * lock on records and the race clock.
 */
#include "sim/race/flow/race_flow.h"

#include <algorithm>

namespace trov::sim::exact {
namespace {

template <typename T>
T& grown_to_hold(std::vector<T>& list, std::size_t index) {
    // Never shrinks the list. Growth may move the elements, so a reference from an earlier call
    // must not be kept across a later one.
    list.resize(std::max(list.size(), index + 1));
    return list[index];
}

}  // namespace

EntryRecords& RaceFlow::entry(std::size_t car) {
    return grown_to_hold(entries, car);
}

std::map<int, Snapshot>& RaceFlow::marks_of(std::size_t car) {
    return grown_to_hold(logger_snapshots, car);
}

std::array<SectorOrder, kMaxSectors> RaceFlow::initial_sector_order() {
    return {{
        {{kNoTime, kNoTime, kNoTime, kNoTime, -999u, -999u, -999u, -999u}},
        {{-2u, -3u, -4u, -5u, 1024, 512, 64, 464}},
        {{0, 1, 3, 6, 13, 17, 18, 21}},
        {{28, 29, 2, 4, 5, 7, 8, 9}},
    }};
}

bool records_locked(const Car& car, const RaceFlowInputs& inputs) {
    return inputs.no_records || inputs.unjudged || inputs.player_drive != kPlayerDrives ||
           (car.ghost && inputs.behaviour.follows(Rule::records_lock) != Program::pal);
}

void race_clock(RaceFlow& flow, const RaceFlowInputs& inputs) {
    const std::uint32_t steps = inputs.behaviour.steps;
    if (inputs.hold < 1 && steps != 0) {
        // A tick adds 50 units at 60 steps a second and 60 at 50. The clock stops at `kNoTime`.
        flow.clock = std::min(flow.clock + 1000 * kClockPerMs / steps, kNoTime * kClockPerMs);
    }
}

}  // namespace trov::sim::exact
