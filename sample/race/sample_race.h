#pragma once

#include "sample/course/courses.h"
#include "sim/race/exact_race.h"

namespace trov::sample {

/// An exact race on the sample content without a disc, for tests and benchmarks: an event of the
/// sample database, driven by the AI in the sample cars. What it points at lasts for good.
sim::exact::RaceSetup race_setup(std::string_view event, const CourseSpec& course, int cars);

/// Makes the first car a player's, driven by the pad.
void put_player_first(sim::exact::RaceSetup& setup);

}  // namespace trov::sample
