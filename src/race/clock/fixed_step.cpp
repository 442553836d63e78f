/*
 * Splits elapsed time into whole ticks and a leftover, fed either by frame times or by a remote
 * clock.
 */
#include "race/clock/fixed_step.h"

#include <algorithm>
#include <cmath>

namespace trov::race {
namespace {

/// Not-a-number counts as zero.
double at_least_zero(double value) {
    return value > 0 ? value : 0;
}

}  // namespace

int FixedStep::advance(double frame_seconds, int max_ticks) {
    const double total = at_least_zero(frame_seconds) + remainder;
    const double due = std::trunc(total / step);
    // Tested while still a double, so a huge frame time cannot overflow the int.
    if (due > max_ticks) {
        remainder = at_least_zero(std::fmod(total, step));
        return max_ticks;
    }
    remainder = at_least_zero(total - due * step);
    return static_cast<int>(due);
}

int FixedStep::follow(double remote_ticks, std::int64_t& ticks_done, int max_ticks) {
    const double behind = at_least_zero(std::floor(remote_ticks) - static_cast<double>(ticks_done));
    const int due = static_cast<int>(std::min<double>(behind, max_ticks));
    ticks_done += due;
    // Ticks 10.4 remote and 7 done with a maximum of 2 leave 1.4, capped to one whole step.
    remainder = step * std::min(at_least_zero(remote_ticks - static_cast<double>(ticks_done)), 1.0);
    return due;
}

}  // namespace trov::race
