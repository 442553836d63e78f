#pragma once

#include <cstdint>

namespace trov::race_screen {

/// How long the results of a finished run stay before what follows, by the kind of run. Times are
/// seconds since the first finish; `confirm` is Cross or Circle pressed in this frame.

/// A two-player race waits 7 s and a little more for each car (at most 8) before a confirm can end
/// it, and ends by itself 15 s later, or 15 s after every car has finished.
bool split_results_over(double after_finish, std::int32_t cars, bool everyone_finished,
                        double all_finished_at, bool confirm);

/// A solo run's results can be confirmed once they have shown for 5 s and end by themselves at
/// 15 s; `overlay_delay` is how late they came up.
bool solo_results_over(double after_finish, double overlay_delay, bool confirm);

/// A licence test's overlay, in frames at 60 a second: it ends two frames after its last, or at a
/// confirm from the frame it may be skipped (none when negative).
bool licence_results_over(double after_finish, std::int32_t end_frame, std::int32_t skippable_from,
                          bool confirm);

}  // namespace trov::race_screen
