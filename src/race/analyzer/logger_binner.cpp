/*
 * Turns one car's tick-by-tick samples into means over equal stretches of track. Each `add` takes
 * speed and pedals as straight lines from the previous sample to this one and puts the area under
 * them into the open bin; `close_bins` writes out each bin whose end was passed. `keep` has to run
 * last, because the integration and the crossing times read the previous sample. `finish` smooths
 * the closed bins, and `logger_track` turns them into host floats.
 */
#include "race/analyzer/logger_binner.h"

#include <cmath>
#include <optional>

#include "sim/car/car.h"
#include "sim/race/flow/snapshot.h"

namespace trov::race {
namespace {

using ee::F;

const F kBinsInLap{16383};
const F kSpeedUnits{40};
const F kPedalUnits{255};
// The speed has 13 bits above the gear's three, and 8191 fills them: 8191 * 8 + 7 is 65535.
const F kMostSpeed{8191};
const F kMostPedal{255};
constexpr std::uint32_t kNoTime = 359999999;

F flushed(F value) {
    return ee::is_zero(value) ? ee::kZero : value;
}

/// a at the previous tick and b at this one, `t` of the way back: the drawn position.
F drawn(F a, F b, F t) {
    t = flushed(t);
    const F back = a * t;
    const F rest = ee::kOne - t;
    return back + b * rest;
}

/// The straight line through (d0, a) and (d1, b), its terms in the order the logger takes them.
struct Line {
    F e, r, m;

    // Needs d0 and d1 to differ, since r is the inverse of their gap. Through (2, 10) and (4, 20),
    // e is 40 - 20 = 20, m is 10 and r is 0.5, so `at(3)` gives (30 + 20) * 0.5 = 25.
    Line(F d0, F d1, F a, F b) {
        const F q = a * d1;
        const F p = b * d0;
        const F h = d1 - d0;
        r = ee::kOne / h;
        e = q - p;
        m = b - a;
    }

    F at(F d) const { return (m * d + e) * r; }
};

/// The area under that line between lo and hi.
F bin_area(F d0, F d1, F a, F b, F lo, F hi) {
    if (d1 < lo || hi < d0) {
        return ee::kZero;
    }
    F start = d0;
    F end = d1;
    F from = a;
    F to = b;
    // Only a segment that sticks out of the bin needs the line, and its length is then above zero,
    // as Line requires. From 10 at 0.25 m to 20 at 0.75 m, a bin ending at 0.5 m cuts it at 15 and
    // gets 25 * 0.25 / 2 = 3.125.
    if (d0 < lo || hi < d1) {
        const Line line(d0, d1, a, b);
        if (d0 < lo) {
            start = lo;
            from = line.at(lo);
        }
        if (hi < d1) {
            end = hi;
            to = line.at(hi);
        }
    }
    const F product = (from + to) * (end - start);
    if (ee::is_zero(product)) {
        return ee::bits(product.bits & ee::kSignBit);
    }
    return product * ee::kHalf;
}

/// When the straight line between the last sample and this one crossed `at`, in host doubles.
double crossing_time(double at, F from, F to, double from_time, double to_time) {
    const double d = static_cast<double>(ee::to_host(to)) - ee::to_host(from);
    // Without forward movement there is no crossing to interpolate; a NaN gap ends here too.
    if (!(d > 0)) {
        return to_time;
    }
    const double part = (at - ee::to_host(from)) / d;
    return std::fma(part, to_time - from_time, from_time);
}

/// Rounded at the integer conversion, and held to `most`.
std::int32_t mean_of(F integral, F units, F inv_width, F most) {
    // The integral over the width is the mean: 25 over a 0.5 m bin is 50 m/s, which becomes 25 *
    // 40 * 2 + 0.5 and so 2000. Only the upper end is held.
    const F value = integral * units * inv_width + ee::kHalf;
    return ee::to_int(ee::min(value, most));
}

}  // namespace

LoggerBinner::LoggerBinner(F lap) : lap_length(lap) {
    bin_width = lap / kBinsInLap;
    // Half a metre is the narrowest bin. A 5000 m lap would give about 0.305 m and gets 0.5 m, so
    // 10000 bins.
    if (ee::is_zero(bin_width) || bin_width < ee::kHalf) {
        bin_width = ee::kHalf;
    }
    inv_width = ee::kOne / bin_width;
}

LoggerBinner::Sample LoggerBinner::sample_of(const sim::exact::Car& car) const {
    Sample sample;
    sample.speed = car.speed_abs;
    sample.throttle = car.throttle_pedal;
    sample.brake = car.brake_pedal;
    sample.x = drawn(car.draw_pos_prev.x, car.draw_pos.x, car.flow);
    sample.z = drawn(car.draw_pos_prev.z, car.draw_pos.z, car.flow);
    // On lap 1 the distance is `f3e4` itself. With `laps` at 0 it lies a whole lap lower, so 4990
    // on a 5000 m lap becomes -10, short of the start.
    const F laps_before{static_cast<std::int32_t>(car.laps) - 1};
    sample.distance = car.f3e4 + laps_before * lap_length;
    return sample;
}

void LoggerBinner::add(const sim::exact::Car& car, double time, std::uint32_t frame) {
    if (bins.size() >= kMostBins) {
        return;
    }
    const Sample sample = sample_of(car);
    const F d = sample.distance;
    if (first_sample) {
        reach = d <= ee::kZero ? d : ee::kZero;
        if (!started && !(reach < ee::kZero)) {
            begin(sample, time, frame);
        }
    } else if (d > reach) {
        // Only a new furthest distance adds area or closes bins; a car standing still or going
        // back just replaces the previous sample.
        reach = d;
        if (!close_bins(sample, car.gear, time, frame)) {
            return;
        }
        if (!started && !(d < ee::kZero)) {
            begin(sample, time, frame);
        }
    }
    keep(sample, time);
}

void LoggerBinner::integrate_open_bin(const Sample& sample, F from, F to, bool replace) {
    const F d = sample.distance;
    const F speed = bin_area(prev_distance, d, prev_speed, sample.speed, from, to);
    const F throttle = bin_area(prev_distance, d, prev_throttle, sample.throttle, from, to);
    const F brake = bin_area(prev_distance, d, prev_brake, sample.brake, from, to);
    if (replace) {
        acc_speed = speed;
        acc_throttle = throttle;
        acc_brake = brake;
        return;
    }
    acc_speed = acc_speed + speed;
    acc_throttle = acc_throttle + throttle;
    acc_brake = acc_brake + brake;
}

bool LoggerBinner::close_bins(const Sample& sample, std::uint8_t gear, double time,
                              std::uint32_t frame) {
    // Bins lie end to end from 0, so their count gives the open bin's start. With 0.5 m bins, 20
    // of them closed and a step from 10.2 to 11.3, the loop closes the bins ending at 10.5 and
    // 11.0 and leaves 11.0 to 11.3 in the open one.
    F g = F{static_cast<std::int32_t>(bins.size())} * bin_width;
    F h = g + bin_width;
    integrate_open_bin(sample, g, h, false);
    while (h <= sample.distance) {
        bins.push_back(closed_bin(sample, h, gear, time, frame));
        if (bins.size() >= kMostBins) {
            return false;
        }
        h = h + bin_width;
        g = g + bin_width;
        // The new bin holds nothing from before this step, so its areas replace the old bin's.
        integrate_open_bin(sample, g, h, true);
    }
    return true;
}

LoggerBin LoggerBinner::closed_bin(const Sample& sample, F end, std::uint8_t gear, double time,
                                   std::uint32_t frame) const {
    LoggerBin bin;
    const std::int32_t speed = mean_of(acc_speed, kSpeedUnits, inv_width, kMostSpeed);
    // Kept to the field's 16 bits; a wild value wraps through unsigned arithmetic.
    bin.speed_gear =
        static_cast<std::uint16_t>(static_cast<std::uint32_t>(speed) * 8u + (gear & 7u));
    bin.throttle =
        static_cast<std::uint8_t>(mean_of(acc_throttle, kPedalUnits, inv_width, kMostPedal));
    bin.brake = static_cast<std::uint8_t>(mean_of(acc_brake, kPedalUnits, inv_width, kMostPedal));
    bin.x = static_cast<std::int16_t>(
        ee::to_int(Line(prev_distance, sample.distance, prev_x, sample.x).at(end)));
    bin.z = static_cast<std::int16_t>(
        ee::to_int(Line(prev_distance, sample.distance, prev_z, sample.z).at(end)));
    bin.time = crossing_time(ee::to_host(end), prev_distance, sample.distance, prev_time, time);
    bin.frame = frame;
    return bin;
}

void LoggerBinner::begin(const Sample& sample, double time, std::uint32_t frame) {
    // The first sample has no predecessor to interpolate from and takes its own time.
    start_time =
        first_sample ? time : crossing_time(0.0, prev_distance, sample.distance, prev_time, time);
    first_frame = frame;
    started = true;
}

void LoggerBinner::keep(const Sample& sample, double time) {
    first_sample = false;
    prev_distance = sample.distance;
    prev_speed = sample.speed;
    prev_throttle = sample.throttle;
    prev_brake = sample.brake;
    prev_x = sample.x;
    prev_z = sample.z;
    prev_time = time;
}

void LoggerBinner::finish() {
    if (bins.size() < 3) {
        return;
    }
    // The copy lets each bin blend with its neighbours' unsmoothed values. Speeds of 100, 200 and
    // 200 give 700 / 4 = 175; the gear is shifted out first and put back unchanged.
    const std::vector<LoggerBin> before = bins;
    const auto blend = [](int previous, int self, int next) {
        return (previous + 2 * self + next) / 4;
    };
    for (std::size_t i = 1; i + 1 < bins.size(); ++i) {
        const LoggerBin& p = before[i - 1];
        const LoggerBin& s = before[i];
        const LoggerBin& n = before[i + 1];
        const int speed = blend(p.speed_gear >> 3, s.speed_gear >> 3, n.speed_gear >> 3);
        bins[i].speed_gear = static_cast<std::uint16_t>(speed << 3 | (s.speed_gear & 7));
        bins[i].throttle = static_cast<std::uint8_t>(blend(p.throttle, s.throttle, n.throttle));
        bins[i].brake = static_cast<std::uint8_t>(blend(p.brake, s.brake, n.brake));
    }
}

AnalyzerTrack logger_track(const LoggerBinner& binner,
                           const std::map<int, sim::exact::Snapshot>* sectors, double rate) {
    AnalyzerTrack track;
    track.rate = rate;
    LapTrace& trace = track.lap_trace;
    const float width = ee::to_host(binner.bin_width);
    for (std::size_t i = 0; i < binner.bins.size(); ++i) {
        const LoggerBin& bin = binner.bins[i];
        // The distance is the bin's start, while its position and time belong to its end.
        trace.distance.push_back(width * static_cast<float>(i));
        trace.speed.push_back(static_cast<float>(bin.speed_gear >> 3) / 40.0f * 3.6f);
        trace.throttle.push_back(static_cast<float>(bin.throttle) / 255.0f);
        trace.brake.push_back(static_cast<float>(bin.brake) / 255.0f);
        trace.pos_x.push_back(bin.x);
        trace.pos_z.push_back(bin.z);
        const double since = bin.time - binner.start_time;
        track.times.push_back(since > 0 ? since : 0);
        track.frames.push_back(bin.frame);
    }
    track.first_frame = binner.first_frame;
    track.last_frame = binner.bins.empty() ? binner.first_frame : binner.bins.back().frame;
    std::optional<double> last_end;
    if (sectors) {
        double from = 0;
        for (const auto& [key, snapshot] : *sectors) {
            // Snapshot times are running totals in milliseconds, so a sector is the gap to the
            // last timed entry: 30000 and 65000 give 30 s and 35 s. A skipped entry leaves `from`
            // alone, and its time falls into the next sector.
            if (key < 0 || snapshot.time == 0 || snapshot.time == kNoTime) {
                continue;
            }
            const double end = snapshot.time / 1000.0;
            track.sector_times.push_back(end - from);
            from = end;
            last_end = end;
        }
    }
    if (last_end) {
        trace.lap_time = *last_end;
    } else {
        trace.lap_time = track.times.empty() ? -1 : track.times.back();
    }
    return track;
}

}  // namespace trov::race
