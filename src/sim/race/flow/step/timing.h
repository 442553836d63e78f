#pragma once

#include "sim/race/flow/step/flow_step.h"

// Lap and sector times: their events, the entries' records, and the gaps between cars. Times count
// from the start of the lap unless said otherwise. One set off the course is never a best.

namespace trov::sim::exact {

void lap_time(FlowStep& step, int index, int lap, std::uint32_t time);
void sector_time(FlowStep& step, int index, int lap, int sector, std::uint32_t time);

/// What the mode makes of a sector line.
void race_mode_sector(FlowStep& step, int index, int laps, int sector, std::uint32_t time);

/// Displays how a time compares with a record, if there is one.
void show_difference(FlowStep& step, int index, std::uint32_t time, std::uint32_t record);

/// Flags the first car's time when it beats the record lap, and announces it unless the run failed.
void new_record(FlowStep& step, int index, std::uint32_t time);

/// In a race, lists a car at a sector's end, which it reached at `race_time`.
void race_mode_sector_order(FlowStep& step, int index, int lap, int sector,
                            std::uint32_t race_time);

/// Displays the gaps of the cars listed since the last call.
void race_mode_display(FlowStep& step);

}  // namespace trov::sim::exact
