/*
 * Implements RaceTrack on top of track::Track and its lap timer. Questions about the ground, grid
 * and centre line go to the track, with small conversions to the types the race uses. Lap
 * questions go to the lap source while one is set and to the timer otherwise, but the timer is fed
 * either way, so it has current values if the source is taken away.
 */
#include <algorithm>

#include "course/track/lap_timer.h"
#include "course/track/surface.h"
#include "course/track/track.h"
#include "race/track/race_track.h"

namespace trov::race {
namespace {

constexpr int kSectors = 3;

// Answers ground probes from the track. It holds a reference, so the track must outlive it.
class GroundQuery final : public sim::TrackQuery {
public:
    explicit GroundQuery(const track::Track& track) : track_(track) {}

    sim::SurfaceHit probe(float x, float z, float top) const override {
        sim::SurfaceHit ground = track_.probe_or_ground(x, z, top);
        // Every probe is reported as a hit, so callers can't use that flag to tell road from
        // surroundings. is_offroad looks at the surface and the segment instead.
        ground.hit = true;
        return ground;
    }

private:
    const track::Track& track_;
};

LapCrossing lap_crossing(const track::LapTimer::Crossing& crossing) {
    return {.split = crossing.index,
            .lap_line = crossing.kind == track::LapTimer::Crossing::lap_line,
            .lap = crossing.lap,
            .at_ms = static_cast<std::uint64_t>(crossing.ms),
            .time_ms = crossing.lap_ms};
}

class TrackAdapter final : public RaceTrack {
public:
    explicit TrackAdapter(std::unique_ptr<track::Track> track)
        : track_(std::move(track)), ground_(*track_), timer_(*track_, kSectors) {}

    void set_lap_source(const LapSource* source) override { source_ = source; }
    const char* backend_name() const override { return "track::Track"; }
    const sim::TrackQuery* query() const override { return &ground_; }
    float length() const override { return track_->length; }
    const track::Track* runtime() const override { return track_.get(); }

    int grid_count() const override {
        // A course without grid slots still reports one place, so code that divides by the count
        // or takes a remainder has no zero to handle.
        return std::max(static_cast<int>(track_->grid_slots.size()), 1);
    }

    TrackPose grid_pose(int slot) const override {
        const track::Pose pose = track_->grid_pose(slot);
        return {pose.position, pose.rotation};
    }

    Vec3 point_at(float distance, float side) const override {
        return track_->point_at(distance, side);
    }

    float distance_of(const Vec3& position) const override {
        return track_->locate(position).distance;
    }

    bool is_kerb(std::uint32_t material) const override {
        return track::surface_type(material) == track::Surface::kerb;
    }

    bool is_offroad(const sim::SurfaceHit& hit) const override {
        using enum track::Surface;
        const track::Surface type = track::surface_type(hit.surface);
        // A negative segment counts as off the road whatever the surface type says.
        return type == grass || type == gravel || type == off_road || hit.segment < 0;
    }

    void lap_reset(double clock) override { timer_.reset(clock); }

    bool lap_update(const Vec3& position, double clock) override {
        // The timer is updated before the source is asked. Skipping this while a source is set
        // would leave gaps in the timer's laps and crossings.
        const bool completed = timer_.update(position, clock);
        return source_ ? source_->lap_completed() : completed;
    }

    void lap_set_lap1_from_go(bool lap_from_go, bool clock_from_go) override {
        timer_.lap1_from_go = lap_from_go;
        timer_.go = clock_from_go;
    }

    void lap_freeze() override { timer_.frozen = true; }
    std::vector<float> split_points() const override { return timer_.splits; }

    // This and the lap getters below share one rule: the source answers if set, else the timer.
    // Mixing the two within a frame could pair one's lap count with the other's times.
    double race_distance() const override {
        return source_ ? source_->race_distance() : timer_.race_distance();
    }

    int laps_completed() const override {
        return source_ ? source_->laps_completed() : timer_.laps;
    }

    bool lap_started() const override {
        return source_ ? source_->lap_started() : timer_.lap_started;
    }

    double current_lap_time(double clock) const override {
        return source_ ? source_->current_lap_time(clock) : timer_.current_lap_time(clock);
    }

    double last_lap_time() const override {
        return source_ ? source_->last_lap_time() : timer_.last_lap;
    }

    double best_lap_time() const override {
        return source_ ? source_->best_lap_time() : timer_.best_lap;
    }

    float lap_progress() const override {
        return source_ ? source_->lap_progress() : timer_.lap_progress();
    }

    bool wrong_way() const override { return source_ ? source_->wrong_way() : timer_.wrong_way; }

    std::vector<LapCrossing> lap_crossings() const override {
        if (source_) {
            return source_->lap_crossings();
        }
        // The vector gets its full size first, because transform writes over existing elements and
        // does not append.
        std::vector<LapCrossing> crossings(timer_.crossings.size());
        std::ranges::transform(timer_.crossings, crossings.begin(), lap_crossing);
        return crossings;
    }

private:
    const LapSource* source_ = nullptr;
    // Must stay declared before ground_ and timer_: members are initialised in this order, and
    // both are built from *track_. It is also destroyed after them.
    std::unique_ptr<track::Track> track_;
    GroundQuery ground_;
    track::LapTimer timer_;
};

}  // namespace

// The adapter takes over the parsed track, and an exception from parsing passes through to the
// caller.
std::unique_ptr<RaceTrack> make_track(const Vfs&, ByteSpan course_file, const std::string& name) {
    return std::make_unique<TrackAdapter>(track::Track::from_course_file(course_file, name));
}

}  // namespace trov::race
