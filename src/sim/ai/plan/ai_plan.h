#pragma once

#include "core/ee/float.h"

namespace trov::sim::exact {

struct Car;
struct StopZone;

/// Everything that a driver asks of the course. A plan has no state: all of that is in the cars.
/// A `point` is the index of a line's point near the distance asked for.
class AiPlan {
public:
    virtual ~AiPlan() = default;

    /// Null in a race without one.
    virtual StopZone* stop_zone() const = 0;
    /// Follows the car along its line and decides when to brake. Gives a factor for the throttle.
    virtual ee::F braking(Car& car) const = 0;
    /// The vector from the car to a line's point `distance` ahead. Gives the distance used.
    virtual ee::F target(const Car& car, int line, int point, ee::F distance, ee::F& dx,
                         ee::F& dy) const = 0;
    virtual ee::F line_heading(const Car& car, int line, int point, ee::F distance) const = 0;
    virtual void speed_control(Car& car, ee::F target_speed, ee::F gain) const = 0;
    /// False, with the car unchanged, when the course has no line for the choice.
    virtual bool request_line(Car& car, int choice, bool immediate) const = 0;
    virtual void replan(Car& car) const = 0;
    /// The line to change to, or -1.
    virtual int lane_left(int line, int point, ee::F distance) const = 0;
    virtual int lane_right(int line, int point, ee::F distance) const = 0;
    virtual ee::F lap_length() const = 0;
    /// The points of the stop line; the distance is 0 for an index outside them.
    virtual int stop_count() const = 0;
    virtual ee::F stop_distance(int i) const = 0;
};

}  // namespace trov::sim::exact
