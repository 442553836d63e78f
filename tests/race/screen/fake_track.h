#pragma once

// A track that has no course: it answers what a test sets of the player's laps and crossings,
// and nothing else.

#include "race/track/race_track.h"

namespace trov::test {

class FakeTrack : public race::RaceTrack {
public:
    void set_lap_source(const race::LapSource* /*source*/) override {}
    const char* backend_name() const override { return "fake"; }
    const sim::TrackQuery* query() const override { return nullptr; }
    float length() const override { return 1000; }
    int grid_count() const override { return 1; }
    race::TrackPose grid_pose(int /*slot*/) const override { return {}; }
    Vec3 point_at(float /*distance*/, float /*side*/) const override { return {}; }
    float distance_of(const Vec3& /*position*/) const override { return 0; }
    const track::Track* runtime() const override { return nullptr; }
    bool is_kerb(std::uint32_t /*material*/) const override { return false; }
    bool is_offroad(const sim::SurfaceHit& /*hit*/) const override { return false; }
    void lap_reset(double /*clock*/) override {}
    bool lap_update(const Vec3& /*position*/, double /*clock*/) override { return false; }
    void lap_set_lap1_from_go(bool /*lap_from_go*/, bool /*clock_from_go*/) override {}
    void lap_freeze() override {}
    std::vector<float> split_points() const override { return splits_; }
    double race_distance() const override { return 0; }
    int laps_completed() const override { return laps_; }
    bool lap_started() const override { return lap_started_; }
    /// The lap runs from `lap_start_` on the clock it is asked at.
    double current_lap_time(double clock) const override { return clock - lap_start_; }
    double last_lap_time() const override { return last_lap_; }
    double best_lap_time() const override { return best_lap_; }
    float lap_progress() const override { return 0; }
    bool wrong_way() const override { return false; }
    std::vector<race::LapCrossing> lap_crossings() const override { return crossings_; }

    int laps_ = 0;
    bool lap_started_ = false;
    double lap_start_ = 0;
    double last_lap_ = -1;
    double best_lap_ = -1;
    std::vector<race::LapCrossing> crossings_;
    std::vector<float> splits_;
};

}  // namespace trov::test
