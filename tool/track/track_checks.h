#pragma once

#include <cstddef>
#include <vector>

#include "course/track/track.h"

// The checks of `track-survey`. Some print details when a TROV_TRACK_* variable is set.

namespace trov::tool {

struct GridCheck {
    int tested = 0;
    int on_road = 0;
    float least_facing = 1;  ///< The cosine between a slot's heading and the centre line.

    bool ok() const { return least_facing > 0.7f && on_road == tested; }
};

struct LapCheck {
    int laps = 0;
    float largest_backstep = 0;
    std::size_t wall_hits = 0;

    bool ok() const { return laps == 1 && largest_backstep < 1; }
};

struct PointCount {
    std::size_t total = 0;
    std::size_t on_road = 0;
};

GridCheck check_grid(const track::Track& track);
/// Moves a lap timer a little more than once along the racing line.
LapCheck check_lap(const track::Track& track, const std::vector<Vec3>& racing_line);
void check_centre_line(const track::Track& track);
PointCount count_on_road(const track::Track& track, const course::AiLine& line);
void print_line_heights(const track::Track& track, const std::vector<Vec3>& racing_line);
void print_lap_details(const track::Track& track, const std::vector<Vec3>& racing_line);

/// Repeatable random points over the road; y is the ceiling to probe under.
std::vector<Vec3> random_probes(const course::Road& road);
int count_probe_mismatches(const track::Track& track, const std::vector<Vec3>& probes);
double nanoseconds_per_probe(const track::Track& track, const std::vector<Vec3>& probes);

}  // namespace trov::tool
