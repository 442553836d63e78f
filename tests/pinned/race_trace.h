#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "core/bytes/bytes.h"
#include "sim/car/image/image.h"

namespace trov::sim::exact {
class ExactRace;
}

namespace trov::test {

/// What a pinned race was at each tick: its full hash (`full_race_hash`, its events and lap
/// records too) after every step with the hash of each of its parts, every car whole at some of
/// them, and the final order. It tells where two runs of a race part: the first tick whose hash
/// differs, the car or other part that differs then, and the car's field that differs at the next
/// whole picture of the cars that shows it.
struct RaceTrace {
    static constexpr std::uint32_t kCheckpointTicks = 600;

    struct Checkpoint {
        std::uint32_t tick = 0;
        std::vector<sim::exact::CarImage> cars;
    };

    std::vector<std::uint64_t> hashes;  ///< After tick 1, 2, ...
    /// After each tick: the low half of each car's hash, then of the flow's, the start's, the
    /// random generator's, the particles', the events' and the lap and sector records'.
    std::vector<std::vector<std::uint32_t>> parts;
    std::vector<Checkpoint> checkpoints;
    std::vector<int> standings;  ///< Car numbers, first place first.

    /// Takes the race as it is after its latest step; `last` also takes the cars and the order.
    void take(const sim::exact::ExactRace& race, bool last);

    /// Nothing when the runs agree; else the first tick, car and field that differ.
    std::string first_difference(const RaceTrace& played) const;

    /// A short text of the hashes at the checkpoints and the standings, for people to read.
    std::string summary() const;

    Bytes serialize() const;
    /// Throws FormatError.
    static RaceTrace parse(ByteSpan bytes);
};

}  // namespace trov::test
