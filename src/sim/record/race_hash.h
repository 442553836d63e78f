#pragma once

#include <cstdint>
#include <vector>

namespace trov::sim::exact {

class ExactRace;

/// A hash of all the state that decides how a race goes on: cars, flow, start, random generator and
/// particles. Records store it, so what enters it, and in which order, must never change.
std::uint64_t race_hash(const ExactRace& race);

/// What enters the race hash, part by part, each part hashed alone, so that two runs of a race
/// that part can be told where: in which car (its image and pending changes), or in the flow
/// (running order, clock and result), the start, the random generator or the particles.
struct RaceHashParts {
    std::vector<std::uint64_t> cars;
    std::uint64_t flow = 0;
    std::uint64_t start = 0;
    std::uint64_t random = 0;
    std::uint64_t particles = 0;
};

RaceHashParts race_hash_parts(const ExactRace& race);

}  // namespace trov::sim::exact
