#pragma once

#include <utility>

namespace trov::race {

/// Evens out frame times measured under vertical sync. The display shows frames at whole periods,
/// but the measurements jitter around them; handing that jitter to the game makes motion judder.
/// The pacer learns the period, hands out whole multiples of it, and slowly repays the difference
/// so that paced time never drifts from real time.
struct FramePacer {
    double period = 0;        ///< estimated display period; 0 until the first usable frame
    double phase = 0;         ///< measured time not yet matched by whole periods
    double debt = 0;          ///< how far paced time lags measured time
    double irregularity = 0;  ///< moving share of frames that missed their period by a fifth
    int outliers = 0;         ///< frames in a row outside the stable band
    double outlier_sum = 0;
    int samples = 0;       ///< stable frames averaged into `period`
    int short_frames = 0;  ///< frames in a row far shorter than `period`
    bool locked = false;   ///< output is quantised to whole periods

    /// The time to hand to the frame's update, and the paced time before any debt was settled.
    std::pair<double, double> step(double measured);

private:
    void start(double measured);
    void estimate_period(double measured, bool stable);
    void decide_lock(double measured, double error);
    std::pair<double, double> settle(double measured, double paced);
};

}  // namespace trov::race
