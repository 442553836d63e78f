/*
 * Answers a driver's questions about a race by handing each to the pedal and steering functions or
 * to the course itself, adding the course and wear data given at construction. The plan holds only
 * pointers, so whatever it was built from must outlive it.
 */
#include "sim/ai/plan/course_plan.h"

#include "sim/ai/pedals/braking.h"
#include "sim/ai/pedals/speed.h"
#include "sim/ai/steering/line_tracking.h"

namespace trov::sim::exact {

using ee::F;

F CoursePlan::braking(Car& car) const {
    // The zone and the query may each be null here, as the constructor defaults both to null.
    return ai_braking(car, *course_, *wear_, zone_, query_);
}

F CoursePlan::target(const Car& car, int line, int point, F distance, F& dx, F& dy) const {
    return ai_target(car, *course_, line, point, distance, dx, dy, nullptr);
}

F CoursePlan::line_heading(const Car& /*car*/, int line, int point, F distance) const {
    return ai_line_heading(*course_, line, point, distance);
}

void CoursePlan::speed_control(Car& car, F target_speed, F gain) const {
    ai_speed_control(car, target_speed, gain);
}

bool CoursePlan::request_line(Car& car, int choice, bool immediate) const {
    return ai_request_line(car, *course_, *wear_, choice, immediate);
}

void CoursePlan::replan(Car& car) const {
    ai_replan(car, *course_, *wear_);
}

int CoursePlan::lane_left(int line, int point, F distance) const {
    return course_->lane_left(line, point, distance);
}

int CoursePlan::lane_right(int line, int point, F distance) const {
    return course_->lane_right(line, point, distance);
}

F CoursePlan::lap_length() const {
    return course_->length;
}

int CoursePlan::stop_count() const {
    return static_cast<int>(course_->points(line::stops).size());
}

F CoursePlan::stop_distance(int i) const {
    // The index is tested before the list is read: with three stops, 0 to 2 give a distance, while
    // -1 and 3 give zero.
    return i >= 0 && i < stop_count() ? course_->points(line::stops)[i].distance : ee::kZero;
}

}  // namespace trov::sim::exact
