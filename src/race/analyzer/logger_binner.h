#pragma once

#include <cstdint>
#include <map>
#include <vector>

#include "core/ee/float.h"
#include "race/analyzer/analyzer_track.h"

namespace trov::sim::exact {
struct Car;
struct Snapshot;
}  // namespace trov::sim::exact

namespace trov::race {

/// One closed bin of the logger: the means over its width and where and when the car left it.
struct LoggerBin {
    std::uint16_t speed_gear = 0;  ///< Bits 3-15 the mean speed in 1/40 m/s, bits 0-2 the gear.
    std::uint8_t throttle = 0;     ///< The mean accelerator x 255.
    std::uint8_t brake = 0;
    std::int16_t x = 0;  ///< Course position at the bin's end, metres.
    std::int16_t z = 0;
    double time = 0;  ///< Seconds at which the car crossed the bin's end.
    std::uint32_t frame = 0;
};

/// Integrates one car's speed, accelerator and brake over distance into fixed-width bins, in the
/// console's arithmetic so that a re-run race gives the same bins to the bit. Feed it once a tick
/// in tick order with `add`, then `finish`, then make the track with `logger_track`. Main thread.
class LoggerBinner {
public:
    static constexpr std::size_t kMostBins = 16384;

    explicit LoggerBinner(ee::F lap_length);

    void add(const sim::exact::Car& car, double time, std::uint32_t frame);
    /// Smooths the inner bins with their neighbours.
    void finish();

    ee::F bin_width;
    ee::F inv_width;
    ee::F lap_length;
    ee::F reach;  ///< The furthest distance reached so far.
    ee::F acc_speed, acc_throttle, acc_brake;
    ee::F prev_distance, prev_speed, prev_throttle, prev_brake, prev_x, prev_z;
    double prev_time = 0;
    double start_time = 0;  ///< When the car crossed distance 0.
    std::uint32_t first_frame = 0;
    bool first_sample = true;
    bool started = false;
    std::vector<LoggerBin> bins;

private:
    struct Sample {
        ee::F speed, throttle, brake, x, z, distance;
    };

    Sample sample_of(const sim::exact::Car& car) const;
    void integrate_open_bin(const Sample& sample, ee::F from, ee::F to, bool replace);
    /// False when the last bin a lap may hold was closed.
    bool close_bins(const Sample& sample, std::uint8_t gear, double time, std::uint32_t frame);
    LoggerBin closed_bin(const Sample& sample, ee::F end, std::uint8_t gear, double time,
                         std::uint32_t frame) const;
    void begin(const Sample& sample, double time, std::uint32_t frame);
    void keep(const Sample& sample, double time);
};

/// The track of the bins: distance, speed in km/h, pedals and positions a bin, the times from the
/// start, and the sectors that the race timed in `sectors` (by key; negative keys and untimed
/// entries left out).
AnalyzerTrack logger_track(const LoggerBinner& binner,
                           const std::map<int, sim::exact::Snapshot>* sectors, double rate);

}  // namespace trov::race
