#pragma once

namespace trov::race_screen {

class Drivers;
class ExitTransition;
struct RaceParts;

/// Puts every value of a run back to its start, for a run driven or watched: the run's clocks and
/// its cars' drawn states, the drivers, the cameras on the cars, the menus closed, the effects,
/// the results, the lap events, the solo runs' marks and the random numbers that every run draws
/// from its start. The run must have a player's car. Main thread only.
void reset_run_state(RaceParts& parts, Drivers& drivers, ExitTransition& exit_transition);

}  // namespace trov::race_screen
