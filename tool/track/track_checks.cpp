/*
 * Measures how well a loaded track holds together: grid slots, a timed lap along the racing line,
 * the centre line, and the fast probe against the plain height lookup. The checks take the track
 * as const and hand back small result structs or counts, from which the survey builds its row.
 * random_probes makes the input that count_probe_mismatches and nanoseconds_per_probe share.
 * Environment variables switch on extra lines of detail without changing the results.
 */
#include "tool/track/track_checks.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <random>

#include "core/process/environment.h"
#include "core/text/strings.h"
#include "course/track/lap_timer.h"
#include "course/track/surface.h"
#include "tool/command.h"

namespace trov::tool {
namespace {

using course::kAnyHeight;
using track::Track;

constexpr std::size_t kFewestSamples = 10;
constexpr double kSecondsPerSample = 0.05;
constexpr float kCentreStep = 25;
constexpr int kRandomProbes = 4000;
constexpr int kBenchPasses = 20;
// Lifts a point on the road so that walls are tested beside a car's body and not at ground level.
constexpr Vec3 kBodyHeight{0, 0.5f, 0};

// The timer must already have been updated with this sample, since its lap position is printed as
// the place of the contact.
bool touches_wall(const Track& track, Vec3 sample, const track::LapTimer& timer) {
    const track::WallContact contact = track.wall_contact(sample + kBodyHeight, 1);
    if (contact.hit && env_is_set("TROV_TRACK_WALLS")) {
        std::printf("  wall %d edge %d pen %.2f at (%.1f %.1f %.1f) s=%.1f\n", contact.wall,
                    contact.edge, contact.penetration, sample.x, sample.y, sample.z,
                    timer.lap_position);
    }
    return contact.hit;
}

// The dot product compares the move with the direction of the track: a negative value means the
// sample itself went backwards, a positive one that the measured distance did.
void print_backstep(const Track& track, float backstep, std::size_t step, Vec3 from, Vec3 to,
                    float distance) {
    std::printf("  backstep %.2f at k=%zu (%.1f %.1f %.1f) s=%.1f step.dir=%.2f lat=%.1f\n",
                backstep, step, to.x, to.y, to.z, distance,
                dot(to - from, track.direction_at(distance)), track.locate(to, distance).lateral);
}

}  // namespace

GridCheck check_grid(const Track& track) {
    GridCheck check;
    check.tested = static_cast<int>(track.grid_slots.size());
    if (contains(track.name, "/L_")) {
        // A licence section starts one car only.
        check.tested = std::min(check.tested, 1);
    }
    for (int slot = 0; slot < check.tested; ++slot) {
        const track::Pose pose = track.grid_pose(slot);
        // The ceiling is 1 above the slot, so a road crossing well overhead is not taken for the
        // one under the car.
        check.on_road += track.probe(pose.position.x, pose.position.z, pose.position.y + 1).hit;
        const float facing = dot(pose.forward, track.locate(pose.position).direction);
        // Keeps the worst slot. The value starts at 1, the cosine of a perfectly aligned car, so a
        // track without slots stays at 1.
        check.least_facing = std::min(check.least_facing, facing);
    }
    return check;
}

LapCheck check_lap(const Track& track, const std::vector<Vec3>& line) {
    LapCheck check;
    const std::size_t count = line.size();
    // Too short to judge. The untouched result has 0 laps, so its ok() is false.
    if (count < kFewestSamples) {
        return check;
    }
    const Vec3 pole = track.grid_pose(0).position;
    track::LapTimer timer(track, 3);
    // The timer starts on the pole at time 0, as in a race; the samples follow from 0.05 s on, so
    // time always moves forward.
    timer.update(pole, 0);
    // Measures on the ground plane, ignoring height.
    const auto from_pole = [&](Vec3 at) { return std::hypot(at.x - pole.x, at.z - pole.z); };
    const std::size_t start = std::ranges::min_element(line, {}, from_pole) - line.begin();

    // Runs a twentieth past the full round, so that the line is crossed even though the walk
    // starts near the pole and not on it: 1000 samples make 1050 steps, and the index wraps to the
    // beginning.
    for (std::size_t step = 0; step < count + count / 20; ++step) {
        const Vec3 sample = line[(start + step) % count];
        const double before = timer.race_distance();
        timer.update(sample, kSecondsPerSample * (step + 1));
        // Samples of the extra stretch were tested on the first round and are not counted twice.
        check.wall_hits += step < count && touches_wall(track, sample, timer);
        // Positive when the race distance shrank. The first step is exempt, because going from the
        // pole to the nearest sample may lead backwards.
        const auto backstep = step == 0 ? 0 : static_cast<float>(before - timer.race_distance());
        check.largest_backstep = std::max(check.largest_backstep, backstep);
        if (backstep > 1 && env_is_set("TROV_TRACK_DEBUG")) {
            // The index can't fall below zero: step 0 has a backstep of 0 and never gets here.
            print_backstep(track, backstep, step, line[(start + step - 1) % count], sample,
                           timer.lap_position);
        }
    }
    check.laps = timer.laps;
    return check;
}

void check_centre_line(const Track& track) {
    int poses = 0;
    int on_road = 0;
    int near_wall = 0;
    // Poses stand 25 apart from the start line on: a length of 110 gives five, at 0, 25, 50, 75
    // and 100.
    for (float distance = 0; distance < track.length; distance += kCentreStep) {
        const Vec3 at = track.centre_pose(distance).position;
        const sim::SurfaceHit hit = track.probe(at.x, at.z, at.y + kBodyHeight.y);
        ++poses;
        // Grass counts as a miss even though the probe hit something, as the centre line should
        // run over the road proper.
        if (hit.hit && track::surface_type(hit.surface) != track::Surface::grass) {
            ++on_road;
        } else if (env_is_set("TROV_TRACK_CENTRE_V")) {
            std::printf("    miss s=%.0f at (%.1f %.1f %.1f) hit %d surf 0x%x top %.1f\n", distance,
                        at.x, at.y, at.z, hit.hit, hit.surface,
                        track.probe(at.x, at.z, kAnyHeight).height);
        }
        near_wall += track.wall_contact(at + kBodyHeight, 1.5f).hit;
    }
    if (env_is_set("TROV_TRACK_CENTRE")) {
        std::printf("  %s centre-line poses %d on road %d near wall %d\n",
                    shown(track.name).c_str(), poses, on_road, near_wall);
    }
}

PointCount count_on_road(const Track& track, const course::AiLine& line) {
    PointCount count{line.points.size()};
    for (const course::AiPoint& point : line.points) {
        count.on_road += track.probe(point.x, point.z, kAnyHeight).hit;
    }
    return count;
}

void print_line_heights(const Track& track, const std::vector<Vec3>& racing_line) {
    for (const course::AiLine& line : track.lines.lines) {
        // Reports the first line that has points and ignores the rest.
        if (const PointCount count = count_on_road(track, line); count.total > 0) {
            std::printf("  line pts %zu on road %zu\n", count.total, count.on_road);
            break;
        }
    }
    std::size_t on_road = 0;
    std::size_t under_road = 0;
    float deepest = 0;
    for (const Vec3& sample : racing_line) {
        on_road += track.probe(sample.x, sample.z, sample.y + 1).hit;
        const sim::SurfaceHit top = track.probe(sample.x, sample.z, kAnyHeight);
        // Another surface lies more than 3 above the sample, as where the line passes under a
        // bridge. With the sample at 10 and the top at 14.5 it counts, with a depth of 4.5.
        if (top.hit && top.height - sample.y > 3) {
            ++under_road;
            deepest = std::max(deepest, top.height - sample.y);
        }
    }
    std::printf("  %s racing line %zu on road %zu under-road %zu (max %.1f m)\n",
                shown(track.name).c_str(), racing_line.size(), on_road, under_road, deepest);
}

void print_lap_details(const Track& track, const std::vector<Vec3>& racing_line) {
    const std::vector<course::AiLine>& lines = track.lines.lines;
    const std::vector<course::Checkpoint>& checkpoints = track.checkpoints;
    std::printf(
        "  ai0 points %zu, racing line %zu samples; length %.1f, %zu checkpoints s=[%.1f..%.1f]; "
        "lines:",
        lines.empty() ? 0 : lines.front().points.size(), racing_line.size(), track.length,
        checkpoints.size(), checkpoints.empty() ? 0 : checkpoints.front().distance,
        checkpoints.empty() ? 0 : checkpoints.back().distance);
    for (const course::AiLine& line : lines) {
        std::printf(" %zu", line.points.size());
    }
    std::printf("\n");
}

std::vector<Vec3> random_probes(const course::Road& road) {
    // Both corners start from a real segment, since starting at the origin would stretch the box
    // to include it. Without segments all probes fall on x = z = 0.
    Vec3 low = road.segments.empty() ? Vec3() : road.segments.front().bounds_min;
    Vec3 high = low;
    for (const course::RoadSegment& segment : road.segments) {
        low = min_each(low, segment.bounds_min);
        high = max_each(high, segment.bounds_max);
    }
    std::mt19937 random(1234);
    const auto draw = [&](float from, float to) {
        // Scales the 32 random bits to 0..1 by hand: 0x80000000 gives 0.5, which is 125 between
        // -50 and 300. The standard fixes the output of mt19937 but not that of its distributions,
        // so this keeps the points the same across libraries.
        return mix(from, to, static_cast<float>(random()) * 0x1p-32f);
    };
    std::vector<Vec3> probes(kRandomProbes);
    for (Vec3& probe : probes) {
        probe.x = draw(low.x, high.x);
        probe.z = draw(low.z, high.z);
        probe.y = draw(-50, 300);
    }
    return probes;
}

int count_probe_mismatches(const Track& track, const std::vector<Vec3>& probes) {
    return static_cast<int>(std::ranges::count_if(probes, [&](Vec3 at) {
        const std::optional<float> height = track.road.height_at(at.x, at.z, at.y);
        const sim::SurfaceHit hit = track.probe(at.x, at.z, at.y);
        // Agreement means that both miss, or that both hit with heights at most 0.001 apart.
        return hit.hit != height.has_value() ||
               (height && std::fabs(*height - hit.height) > 0.001f);
    }));
}

double nanoseconds_per_probe(const Track& track, const std::vector<Vec3>& probes) {
    using Clock = std::chrono::steady_clock;
    const Clock::time_point start = Clock::now();
    float sum = 0;
    for (int pass = 0; pass < kBenchPasses; ++pass) {
        for (const Vec3& at : probes) {
            sum += track.probe(at.x, at.z, at.y).height;
        }
    }
    const std::chrono::duration<double, std::nano> elapsed = Clock::now() - start;
    // The volatile write uses the sum, so the compiler can't drop the probes as work without
    // effect.
    [[maybe_unused]] const volatile float kept = sum;
    // Needs at least one probe, or it divides by zero. 5000 probes in 20 passes are averaged over
    // 100000 calls.
    return elapsed.count() / static_cast<double>(kBenchPasses * probes.size());
}

}  // namespace trov::tool
