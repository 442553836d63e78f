#pragma once

#include <memory>
#include <string>

#include "core/bytes/bytes.h"
#include "course/track/track_query.h"
#include "sim/field/lap_source.h"
#include "sim/view/track_pose.h"

namespace trov {
class Vfs;
}

namespace trov::track {
class Track;
}

namespace trov::race {

/// What the race screen asks of a course: its ground, its grid, its centre line, and the player's
/// laps. Those come from the lap source while one is set, else from a timer of its own. Clocks and
/// times are in seconds. Main thread only.
class RaceTrack {
public:
    virtual ~RaceTrack() = default;

    /// Not owned: set it back to null before the source goes.
    virtual void set_lap_source(const LapSource* source) = 0;
    virtual const char* backend_name() const = 0;

    /// Its probes always hit: off the road they answer the height of the ground nearby.
    virtual const sim::TrackQuery* query() const = 0;
    virtual float length() const = 0;
    /// At least 1.
    virtual int grid_count() const = 0;
    virtual TrackPose grid_pose(int slot) const = 0;
    virtual Vec3 point_at(float distance, float side) const = 0;
    virtual float distance_of(const Vec3& position) const = 0;
    virtual const track::Track* runtime() const = 0;
    virtual bool is_kerb(std::uint32_t material) const = 0;
    virtual bool is_offroad(const sim::SurfaceHit& hit) const = 0;

    // These work the timer, whether or not there is a source.
    virtual void lap_reset(double clock) = 0;
    /// True when the player has just completed a lap.
    virtual bool lap_update(const Vec3& position, double clock) = 0;
    virtual void lap_set_lap1_from_go(bool lap_from_go, bool clock_from_go) = 0;
    /// No more crossings until the next reset.
    virtual void lap_freeze() = 0;
    virtual std::vector<float> split_points() const = 0;

    // See LapSource.
    virtual double race_distance() const = 0;
    virtual int laps_completed() const = 0;
    virtual bool lap_started() const = 0;
    virtual double current_lap_time(double clock) const = 0;
    virtual double last_lap_time() const = 0;
    virtual double best_lap_time() const = 0;
    virtual float lap_progress() const = 0;
    virtual bool wrong_way() const = 0;
    virtual std::vector<LapCrossing> lap_crossings() const = 0;
};

/// Throws FormatError for a damaged course file, or one without a road.
std::unique_ptr<RaceTrack> make_track(const Vfs& vfs, ByteSpan course_file,
                                      const std::string& name);

}  // namespace trov::race
