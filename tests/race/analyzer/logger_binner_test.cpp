/*
 * Drives made-up cars through LoggerBinner and checks the bins it cuts by distance along the lap.
 * Cars go in one tick at a time with add(), finish() then smooths the bins, and logger_track()
 * turns them into the track that the analyzer draws. Speeds, positions and lap lengths are chosen
 * so that bin counts and times can be worked out by hand.
 */
#include "race/analyzer/logger_binner.h"

#include <gmock/gmock.h>

#include "sim/car/car.h"
#include "sim/race/flow/snapshot.h"

namespace trov::race {
namespace {

using testing::DoubleNear;
using testing::ElementsAre;

constexpr float kTick = 1.0f / 60;

/// A car on a straight at a steady speed: the drawn position is the present one.
sim::exact::Car car_at(float distance, float speed, float throttle = 1, float brake = 0) {
    sim::exact::Car car;
    car.laps = 1;
    car.f3e4 = ee::from_host(distance);
    car.speed_abs = ee::from_host(speed);
    car.throttle_pedal = ee::from_host(throttle);
    car.brake_pedal = ee::from_host(brake);
    // The x position equals the distance, so a bin's x can be read as metres past the line.
    car.draw_pos = {ee::from_host(distance), ee::kZero, ee::from_host(-2.5f)};
    car.draw_pos_prev = car.draw_pos;
    car.gear = 3;
    return car;
}

/// Drives the car from `from` at `speed` for `ticks`, frames counted from 0.
void drive(LoggerBinner& binner, float from, float speed, int ticks) {
    for (int i = 0; i < ticks; ++i) {
        // Position and time both come from the tick number, so no rounding error builds up over a
        // long drive.
        binner.add(car_at(from + speed * kTick * static_cast<float>(i), speed), i * kTick,
                   static_cast<std::uint32_t>(i));
    }
}

TEST(LoggerBinner, BinsAreNeverShorterThanHalfAMetre) {
    // The width is the lap length over 16383, but at least half a metre: 8000 m would give 0.488
    // and is raised, while 9000 m gives about 0.549.
    EXPECT_EQ(ee::to_host(LoggerBinner(ee::F{8000}).bin_width), 0.5f);
    EXPECT_NEAR(ee::to_host(LoggerBinner(ee::F{9000}).bin_width), 9000.0f / 16383, 1e-6);
    EXPECT_EQ(ee::to_host(LoggerBinner(ee::kZero).bin_width), 0.5f);
}

TEST(LoggerBinner, ARunFromBehindTheLineStartsWhereItCrossesIt) {
    LoggerBinner binner(ee::F{4000});
    // 12 m/s from 3 m behind the line: it crosses at a quarter of a second.
    drive(binner, -3, 12, 60);
    // Sixty calls make 59 steps of 0.2 m, so the last position is 8.8 m past the line and 17
    // half-metre bins are complete.
    binner.finish();
    EXPECT_TRUE(binner.started);
    EXPECT_NEAR(binner.start_time, 0.25, 1e-3);
    EXPECT_EQ(binner.first_frame, 15u);
    // 12 m/s is 480 fortieths; the car covered nine metres past the line, 18 bins.
    ASSERT_EQ(binner.bins.size(), 17u);
    for (const LoggerBin& bin : binner.bins) {
        // The speed sits above the lowest three bits, which hold the gear, so both have to be
        // unpacked before they are compared.
        EXPECT_NEAR(bin.speed_gear >> 3, 480, 1);
        EXPECT_EQ(bin.speed_gear & 7, 3);
        EXPECT_EQ(bin.throttle, 255);
        EXPECT_EQ(bin.z, -2);
    }
    // The seventh bin ends 3.5 m past the line; positions are cut toward zero.
    EXPECT_EQ(binner.bins[6].x, 3);

    const AnalyzerTrack track = logger_track(binner, nullptr, 60);
    // Distances name the start of a bin, 4 * 0.5 = 2 m, while times name its end: the first is the
    // time taken to cover half a metre.
    EXPECT_THAT(track.lap_trace.distance[4], 2.0f);
    EXPECT_NEAR(track.lap_trace.speed[0], 480 / 40.0 * 3.6, 0.1);
    EXPECT_THAT(track.times[0], DoubleNear(0.5 / 12, 1e-3));
    // Without sector times the lap time is that of the last bin: 17 bins of 0.5 m make 8.5 m.
    EXPECT_NEAR(track.lap_trace.lap_time, 8.5 / 12, 1e-3);
    EXPECT_EQ(track.first_frame, 15u);
    EXPECT_EQ(track.last_frame, track.frames.back());
}

TEST(LoggerBinner, StandingStillOrBackingBinsNothingUntilTheCarPassesItsFurthest) {
    LoggerBinner binner(ee::F{4000});
    drive(binner, 0, 30, 10);
    const std::size_t moving = binner.bins.size();
    for (int i = 0; i < 20; ++i) {
        // The drive ended at 4.5 m. These calls back from there to 2.6 m while time goes on, so
        // only the distance can hold the bins back.
        binner.add(car_at(4.5f - 0.1f * static_cast<float>(i), 0), 1 + i * kTick, 100);
    }
    EXPECT_EQ(binner.bins.size(), moving);
    binner.add(car_at(6.2f, 10), 2, 200);
    EXPECT_GT(binner.bins.size(), moving);
}

TEST(LoggerBinner, AVeryFastBinHoldsTheLargestSpeed) {
    LoggerBinner binner(ee::F{20000});
    drive(binner, 0, 250, 10);
    ASSERT_FALSE(binner.bins.empty());
    // 250 m/s is 10000 fortieths, more than the 13 bits above the gear can hold, so the value
    // stops at 8191 and does not wrap round.
    EXPECT_EQ(binner.bins.front().speed_gear >> 3, 8191);
}

TEST(LoggerBinner, FinishSmoothsOnlyInnerBinsOfThreeOrMore) {
    LoggerBinner binner(ee::F{4000});
    const auto bin = [](std::uint16_t speed, std::uint8_t pedal) {
        return LoggerBin{.speed_gear = static_cast<std::uint16_t>(speed << 3 | 2),
                         .throttle = pedal,
                         .brake = pedal};
    };
    binner.bins = {bin(100, 0), bin(200, 255)};
    binner.finish();
    EXPECT_EQ(binner.bins[1].speed_gear >> 3, 200);
    binner.bins = {bin(100, 0), bin(200, 255), bin(301, 1), bin(50, 9)};
    binner.finish();
    EXPECT_EQ(binner.bins[0].speed_gear >> 3, 100);
    // The weights are 1, 2, 1 over 4, cut to a whole number, and the gear bits are left as they
    // were.
    EXPECT_EQ(binner.bins[1].speed_gear >> 3, (100 + 400 + 301) / 4);
    EXPECT_EQ(binner.bins[1].speed_gear & 7, 2);
    // The left neighbour counts with its unsmoothed 255, which gives 66. Smoothing in place from
    // left to right would use 127 and give 34.
    EXPECT_EQ(binner.bins[2].throttle, (255 + 2 + 9) / 4);
    EXPECT_EQ(binner.bins[3].speed_gear >> 3, 50);
}

TEST(LoggerTrack, SectorsComeFromTheTimedEntriesInKeyOrder) {
    LoggerBinner binner(ee::F{4000});
    drive(binner, 0, 20, 30);
    std::map<int, sim::exact::Snapshot> sectors;
    // Times are running totals in milliseconds. The negative key, the zero and 359999999 are left
    // out, so the sectors are 30.0 and 61.5 - 30.0 = 31.5 seconds, and the last total replaces the
    // lap time taken from the bins.
    sectors[-1].time = 5000;
    sectors[0].time = 30000;
    sectors[1].time = 0;
    sectors[2].time = 359999999;
    sectors[3].time = 61500;
    const AnalyzerTrack track = logger_track(binner, &sectors, 30);
    EXPECT_THAT(track.sector_times, ElementsAre(30.0, 31.5));
    EXPECT_EQ(track.lap_trace.lap_time, 61.5);
    EXPECT_EQ(track.rate, 30);

    const AnalyzerTrack empty = logger_track(LoggerBinner(ee::F{4000}), nullptr, 60);
    EXPECT_EQ(empty.lap_trace.lap_time, -1);
    EXPECT_EQ(empty.last_frame, 0u);
}

}  // namespace
}  // namespace trov::race
