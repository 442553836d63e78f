#pragma once

#include <cstdint>
#include <vector>

namespace trov::sim::exact {

class ExactRace;

/// A hash of all the state that decides how a race goes on: cars, flow, start, random generator and
/// particles. Records store it, so what enters it, and in which order, must never change.
std::uint64_t race_hash(const ExactRace& race);

/// The race hash continued over what the race has told of itself: the events of its latest step
/// (the HUD's, the pit lane's and the solo recorders') and every entry's laps, sector times and
/// best times with the race's own records and sector orders. A change to how a lap is timed moves
/// it at once, where the race hash sees it only once it changes a car. Nothing stored carries it,
/// so what enters it may grow; the pinned races compare it.
std::uint64_t full_race_hash(const ExactRace& race);

/// What enters the full race hash, part by part, each part hashed alone, so that two runs of a
/// race that part can be told where: in which car (its image and pending changes), or in the flow
/// (running order, clock and result), the start, the random generator, the particles, the
/// step's events or the lap and sector records.
struct RaceHashParts {
    std::vector<std::uint64_t> cars;
    std::uint64_t flow = 0;
    std::uint64_t start = 0;
    std::uint64_t random = 0;
    std::uint64_t particles = 0;
    std::uint64_t events = 0;  ///< Beyond the race hash, as are the records.
    std::uint64_t records = 0;
};

RaceHashParts race_hash_parts(const ExactRace& race);

}  // namespace trov::sim::exact
