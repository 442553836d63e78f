#pragma once

#include "net/wire/car_snapshot.h"

namespace trov::sim::exact {
struct Car;
}

// Between the exact car and the snapshots that peers send each other during an online race.

namespace trov::race {

net::CarMotion car_motion(const sim::exact::Car& car);

/// Whether every motion word is a number no larger than a course can be, so that it may reach the
/// simulation (whose grids it indexes).
bool motion_in_range(const net::CarMotion& motion);

/// Puts the car where the motion says, moving its ground probes with it. A gear above the car's
/// top gear and a clutch state above 3 are ignored, and so is a motion out of range.
void sync_motion(sim::exact::Car& car, const net::CarMotion& motion);

net::CarSnapshot make_snapshot(const sim::exact::Car& car, const net::CarEntry& entry,
                               std::uint32_t sequence, double time, int laps,
                               const net::PadInput* pads, int pad_count, bool reset);

/// Works out the host values of a received snapshot.
void complete_snapshot(net::CarSnapshot& snapshot);

}  // namespace trov::race
