#pragma once

#include "sim/ai/plan/ai_plan.h"
#include "sim/build/race_config.h"
#include "sim/car/car.h"

// Gives a car's AI a new task, along with the line that the task needs. Each returns false, and
// leaves the task as it was, when the course has no such line.

namespace trov::sim::exact {

/// Back to the car's own driver.
bool pit_exit(Car& car, const AiPlan& plan);
bool pit_entry(Car& car, const AiPlan& plan);
bool pit_stop(Car& car, const AiPlan& plan);
bool pit_leave(Car& car, const AiPlan& plan);
bool drive_on(Car& car, const AiPlan& plan);
bool stop_on_line(Car& car, const AiPlan& plan);
bool stop_lap(Car& car, const AiPlan& plan);
bool stop_straight(Car& car);

/// What a car does once its run is over.
enum class RunEnd {
    drive_on = 0,
    stop_on_line = 1,
    stop_straight = 2,
    cool_down = 3,  ///< Drives on at an easier pace.
    by_place = 4,   ///< Stops in the pit lane, drives on anywhere else.
};

/// Marks the car finished and settles `RunEnd::by_place`. False for a car that has just finished in
/// the pits: its run ends when it leaves them.
bool end_of_run_head(Car& car, RunEnd& how);

void end_of_run_drive(Car& car, RunEnd how, const RaceConfig& config, std::uint8_t player_drive,
                      const AiPlan& plan);

/// The two together.
void end_of_run(Car& car, RunEnd how, const RaceConfig& config, std::uint8_t player_drive,
                const AiPlan& plan);

void slow_down(Driver& driver, Program program);

}  // namespace trov::sim::exact
