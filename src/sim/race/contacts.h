#pragma once

#include <span>

#include "sim/build/mode_rules.h"
#include "sim/course/course_collision.h"
#include "sim/race/flow/snapshot.h"

namespace trov::sim::exact {

/// One car's share of an impact.
struct Hit {
    enum Kind : std::int32_t { kWall, kCar };

    std::int32_t car = 0;
    Kind kind = kWall;
    std::int32_t part = 0;  ///< A corner of its outline, or 8 plus a side.
    ee::F value;
};

/// An impact between two cars, in the cars' plane. The impulse is the first car's.
struct PairContact {
    std::int32_t first = 0;
    std::int32_t second = 0;
    float x = 0, y = 0;
    float impulse_x = 0, impulse_y = 0;
};

/// A car keeps the strongest hit of the tick that is worth feeling: a fifth of a full one or more,
/// felt at full strength at most. Of hits as strong, it keeps the first.
void feel_hit(Car& car, const Hit& hit);

/// A posed car may have been put anywhere, so its body starts afresh each tick: at the pose
/// carried on by the car's velocity and turn over the tick, with no corner held by a wall or a
/// body.
void follow_pose(collide::exact::Body& body, const Car& car);

/// A race's collision: a body for each car, and what they met in the last step.
struct Contacts {
    std::vector<collide::exact::Body> bodies;
    std::vector<std::uint8_t> contact;  ///< By car: it touched a wall or a car.
    std::vector<std::uint8_t> wall;     ///< By car: it touched a wall.
    std::vector<Hit> hits;
    std::vector<PairContact> pair_contacts;

    /// `course` must outlive this.
    void build_bodies(std::span<const Car> cars, const CourseCollision& course);

    /// Moves the cars from `first` on through one tick. Cars meet each other only when all move,
    /// and never in the solo modes. A posed car pushes others but keeps the pose it was given.
    void collide(std::span<Car> cars, std::span<const std::uint8_t> posed, std::size_t first,
                 Conductor mode, const MoodTables& moods);

    void save_body(std::size_t index, Snapshot& snapshot) const;

    /// For a car that has just been restored from the snapshot.
    void restore_body(const Car& car, std::size_t index, const Snapshot& snapshot);

private:
    void build_body(const Car& car, std::size_t index);
    void restore_corner(collide::exact::Point& corner, collide::exact::PointHold& hold,
                        const collide::exact::SavedCorner& saved) const;
    void list_hits(const collide::exact::Response& response);

    const CourseCollision* course_ = nullptr;
    std::vector<collide::exact::Response> responses_;
};

}  // namespace trov::sim::exact
