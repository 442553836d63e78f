#include "race/clock/perf_sums.h"

#include <algorithm>

namespace trov::race {
namespace {

/// Far past any report's due time, so that a forced report is always due.
constexpr double kForcedElapsedMs = 1e9;

}  // namespace

void PerfSums::add(double frame_ms, double draw_ms) {
    frame_ms_ += frame_ms;
    draw_ms_ += draw_ms;
    worst_ms_ = std::max(worst_ms_, frame_ms);
    elapsed_ms_ += frame_ms;
    ++frames_;
}

std::optional<PerfSums::Report> PerfSums::take(bool force) {
    if (force && frames_ > 0) {
        elapsed_ms_ = kForcedElapsedMs;
    }
    if (elapsed_ms_ < kReportAfterMs || frames_ == 0) {
        return std::nullopt;
    }
    last_ = {frame_ms_ / frames_, draw_ms_ / frames_, worst_ms_};
    frame_ms_ = 0;
    draw_ms_ = 0;
    worst_ms_ = 0;
    elapsed_ms_ = 0;
    frames_ = 0;
    return last_;
}

}  // namespace trov::race
