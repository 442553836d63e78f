/*
 * Finds the state in which to draw the ghost car by blending two neighbouring recorded states. The
 * session's flags and states come from its setup; a replay that does not play leaves the result at
 * its defaults.
 */
#include "race/screen/analyzer/logger_ghost.h"

#include <cmath>

#include "race/clock/interpolate.h"
#include "race/screen/analyzer/logger_session.h"

namespace trov::race_screen {

std::optional<sim::VehicleState> recorded_ghost_state(const std::vector<sim::VehicleState>& states,
                                                      const std::vector<bool>& valid,
                                                      std::uint32_t start_tick, std::uint32_t tick,
                                                      float fraction, double step) {
    // The first state is the one after the lap's first step, one tick behind the replay's.
    const double ticks = static_cast<double>(tick) - static_cast<double>(start_tick);
    // With start_tick 10, tick 12, fraction 0.5, t is 1.5 steps, halfway between states[1] and
    // states[2].
    const double t = step * (ticks + fraction - 1);
    // Written as negations so that a NaN is turned away too; a zero step must not reach the
    // division.
    if (!(t >= 0) || !(step > 0)) {
        return std::nullopt;
    }
    const double steps = t / step;
    const double whole = std::trunc(steps);
    // The blend reads k + 1, so the last state alone gives none, and neither does an empty list.
    if (whole + 1 >= static_cast<double>(states.size())) {
        return std::nullopt;
    }
    const auto k = static_cast<std::size_t>(whole);
    if (valid.size() >= states.size() && !valid[k]) {
        return std::nullopt;
    }
    return race::interpolate(states[k], states[k + 1], static_cast<float>(steps - whole));
}

LoggerGhost logger_ghost(const LoggerSession& session, bool plays, std::uint32_t tick,
                         float fraction, double step) {
    LoggerGhost ghost;
    if (!plays) {
        return ghost;
    }
    ghost.exact = session.analysis && session.analysis_record != nullptr;
    ghost.recorded = recorded_ghost_state(session.states, session.state_flags, session.first_frame,
                                          tick, fraction, step);
    return ghost;
}

}  // namespace trov::race_screen
