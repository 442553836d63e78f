/*
 * Three stateless tests tell from the elapsed time and a confirm whether a run's results may give
 * way to what follows.
 */
#include "race/screen/results/results_wait.h"

#include <algorithm>
#include <cmath>

namespace trov::race_screen {
namespace {

constexpr std::int32_t kMostCarsWaited = 8;
constexpr double kSelfEnd = 15;

}  // namespace

bool split_results_over(double after_finish, std::int32_t cars, bool everyone_finished,
                        double all_finished_at, bool confirm) {
    // Three cars wait 7.36 s; eight or more wait 7.96 s, so their results end by themselves after
    // 22.96 s.
    const double wait = 7 + 0.12 * std::min(cars, kMostCarsWaited);
    if (after_finish > wait + kSelfEnd) {
        return true;
    }
    if (after_finish <= wait) {
        return false;
    }
    return confirm || (everyone_finished && after_finish - all_finished_at > kSelfEnd);
}

bool solo_results_over(double after_finish, double overlay_delay, bool confirm) {
    // With a delay of 2 s a confirm counts after 2 s, and the results end by themselves after 12
    // s.
    const double shown = after_finish + 5 - overlay_delay;
    return shown > 5 && (confirm || shown > kSelfEnd);
}

bool licence_results_over(double after_finish, std::int32_t end_frame, std::int32_t skippable_from,
                          bool confirm) {
    const auto frame = static_cast<std::int32_t>(std::lround(after_finish * 60));
    return frame >= end_frame + 2 || (skippable_from >= 0 && frame >= skippable_from && confirm);
}

}  // namespace trov::race_screen
