#pragma once

#include <cstdint>
#include <optional>

namespace trov::race {

/// The sums behind the race's performance line: the drawn frames since the last line was
/// written. Main thread only.
class PerfSums {
public:
    /// The figures of one line, in milliseconds.
    struct Report {
        double frame_ms = 0;  ///< The average frame.
        double draw_ms = 0;   ///< The average time the processor spent drawing the views.
        double worst_ms = 0;  ///< The longest frame.
    };

    /// A line is due after this much time of counted frames.
    static constexpr double kReportAfterMs = 3000;

    /// Counts one drawn frame: its time and the processor's time spent on its views.
    void add(double frame_ms, double draw_ms);
    /// The figures of a line when one is due: after `kReportAfterMs` of counted frames, or, with
    /// `force`, as soon as one frame is counted. Taking them starts the sums again and keeps the
    /// figures as `last`.
    std::optional<Report> take(bool force);

    const Report& last() const { return last_; }

private:
    double frame_ms_ = 0;
    double draw_ms_ = 0;
    double worst_ms_ = 0;
    double elapsed_ms_ = 0;
    std::int32_t frames_ = 0;
    Report last_;
};

}  // namespace trov::race
