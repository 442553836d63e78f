#pragma once

#include <cstdint>

namespace trov::sim::exact {

class ExactRace;

/// A hash of all the state that decides how a race goes on: cars, flow, start, random generator and
/// particles. Records store it, so what enters it, and in which order, must never change.
std::uint64_t race_hash(const ExactRace& race);

}  // namespace trov::sim::exact
