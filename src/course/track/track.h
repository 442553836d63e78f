#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "course/ai_lines.h"
#include "course/driver_sets.h"
#include "course/track/location.h"
#include "course/track/track_query.h"
#include "course/track/walls.h"

namespace trov {
class Vfs;
}

namespace trov::track {

struct Pose {
    Vec3 position;
    Quat rotation;
    Vec3 forward;  ///< (-sin heading, 0, -cos heading)
    float heading = 0;
};

/// A course in host floats, for the race screen and the tools: the road's surface, its centre
/// line, the start grid and the walls. It does not change once built, so any thread may query it.
class Track : public sim::TrackQuery {
public:
    static constexpr float kNoHint = -1;
    static constexpr float kSearchWindow = 150;

    /// All three throw FormatError.
    static std::unique_ptr<Track> load(const Vfs& vfs, std::string_view name);
    static std::unique_ptr<Track> from_course_file(ByteSpan bytes, std::string name);
    Track(course::Road road, course::AiLines lines, std::string name);
    ~Track() override;

    sim::SurfaceHit probe(float x, float z, float top) const override;
    /// Like `probe`, but a miss carries the height of the ground nearby.
    sim::SurfaceHit probe_or_ground(float x, float z, float top) const;
    /// "game" when probes use the course's own grid, else "built".
    const char* index_source() const;

    /// Looks within `window` metres of the distance `hint` first.
    Location locate(const Vec3& position, float hint = kNoHint, float window = kSearchWindow) const;
    Vec3 point_at(float distance, float lateral) const;
    Vec3 direction_at(float distance) const;
    Pose centre_pose(float distance) const;
    Pose grid_pose(int slot) const;
    /// An AI line on the road, every `step` metres; a negative `line` picks one that laps.
    std::vector<Vec3> racing_line(int line, float step) const;

    /// Appends the contacts of a sphere.
    void wall_contacts(const Vec3& centre, float radius, std::vector<WallContact>& out) const;
    /// The deepest of them.
    WallContact wall_contact(const Vec3& centre, float radius) const;

    std::string name;
    course::Road road;
    course::AiLines lines;
    course::DriverSets driver_sets;
    float length = 0;
    std::vector<course::GridSlot> grid_slots;
    std::vector<course::Checkpoint> checkpoints;  ///< In order of distance.
    std::vector<WallLine> walls;

private:
    struct Impl;
    std::unique_ptr<const Impl> impl;
};

/// The distances of a course's split times: at most three.
std::vector<float> display_checkpoints(const course::Road& road);

}  // namespace trov::track
