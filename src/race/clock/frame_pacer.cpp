/*
 * Refines an estimate of the display period from measured frame times and hands out paced times
 * built on it. The order within a frame matters: the estimate feeds the rounding to whole periods,
 * the rounding error decides the lock, and the lock chooses the paced time that is booked against
 * debt.
 */
#include "race/clock/frame_pacer.h"

#include <algorithm>
#include <cmath>

namespace trov::race {
namespace {

constexpr double kLongestFrame = 0.25;
constexpr double kLargestDebt = 0.25;
constexpr double kShortFrame = 0.6;  // of a period
constexpr double kLongFrame = 1.5;
constexpr double kCorrection = 0.1;  // share of an error made good in one frame
constexpr int kMeanSamples = 64;
constexpr int kOutliersForNewPeriod = 8;

}  // namespace

std::pair<double, double> FramePacer::step(double measured) {
    // Written as a negation so that not-a-number is caught too.
    if (!(measured > 0)) {
        return {0, 0};
    }
    if (measured > kLongestFrame) {
        // With the period cleared, the next usable frame goes through start, which resets the
        // whole pacer.
        period = 0;
        return {measured, measured};
    }
    if (period <= 0) {
        start(measured);
        return {measured, measured};
    }

    const bool stable = measured > kShortFrame * period && measured < kLongFrame * period;
    estimate_period(measured, stable);

    const double old_phase = phase;
    const double total = measured + phase;
    // Adding 0.25 rounds up from three quarters: 1.8 periods count as 2 and 1.7 as 1, with 1 as
    // the least.
    double target = period * std::max(std::floor(total / period + 0.25), 1.0);
    const double error = total - target;
    target += kCorrection * error;
    phase = std::clamp(total - target, -period, period);
    if (stable && samples == kMeanSamples) {
        period += 0.002 * std::clamp(error, -0.3 * period, 0.3 * period);
    }

    decide_lock(measured, error);
    // The debt also contains the time held in phase, so a locked frame takes that part out before
    // repaying a tenth.
    const double paced =
        locked ? target + kCorrection * (debt - old_phase) : measured + kCorrection * debt;
    return settle(measured, std::max(paced, 0.0));
}

void FramePacer::start(double measured) {
    *this = {};
    period = measured;
    samples = 1;
}

void FramePacer::estimate_period(double measured, bool stable) {
    if (stable) {
        outliers = 0;
        outlier_sum = 0;
        if (samples < kMeanSamples) {
            ++samples;
            period += (measured - period) / samples;
        }
        return;
    }
    outlier_sum += measured;
    // Eight outliers in a row mean the display rate has changed, so their mean becomes the new
    // period.
    if (++outliers >= kOutliersForNewPeriod) {
        period = outlier_sum / outliers;
        phase = 0;
        outliers = 0;
        outlier_sum = 0;
        samples = 1;
    }
}

void FramePacer::decide_lock(double measured, double error) {
    irregularity += ((std::abs(error) > 0.2 * period ? 1.0 : 0.0) - irregularity) / 32;
    short_frames = measured < kShortFrame * period ? short_frames + 1 : 0;
    if (short_frames >= 2) {
        irregularity = 1;
        locked = false;
    } else {
        // The two thresholds keep the lock from flickering. From an irregularity of 1 it takes
        // about 60 punctual frames to fall below 0.15.
        locked = locked ? irregularity <= 0.4 : irregularity < 0.15;
    }
}

std::pair<double, double> FramePacer::settle(double measured, double paced) {
    debt += measured - paced;
    if (std::abs(debt) > kLargestDebt) {
        return {std::max(paced + std::exchange(debt, 0.0), 0.0), paced};
    }
    return {paced, paced};
}

}  // namespace trov::race
