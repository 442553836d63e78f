#pragma once

#include <cstdint>

#include "sim/ai/plan/ai_plan.h"

namespace trov::sim::exact {

class CourseQuery;
struct AiCourse;
struct WearParams;

/// A course record's category, with "none" read as an ordinary course.
constexpr std::uint8_t course_category(std::uint8_t stored) {
    return stored == 255 ? 0 : stored;
}

/// The plan of a race. It only borrows what it is given, and costs nothing to make for one step.
class CoursePlan final : public AiPlan {
public:
    CoursePlan(const AiCourse& course, const WearParams& wear, StopZone* zone = nullptr,
               const CourseQuery* query = nullptr)
        : course_(&course), wear_(&wear), zone_(zone), query_(query) {}

    StopZone* stop_zone() const override { return zone_; }
    ee::F braking(Car& car) const override;
    ee::F target(const Car& car, int line, int point, ee::F distance, ee::F& dx,
                 ee::F& dy) const override;
    ee::F line_heading(const Car& car, int line, int point, ee::F distance) const override;
    void speed_control(Car& car, ee::F target_speed, ee::F gain) const override;
    bool request_line(Car& car, int choice, bool immediate) const override;
    void replan(Car& car) const override;
    int lane_left(int line, int point, ee::F distance) const override;
    int lane_right(int line, int point, ee::F distance) const override;
    ee::F lap_length() const override;
    int stop_count() const override;
    ee::F stop_distance(int i) const override;

private:
    const AiCourse* course_;
    const WearParams* wear_;
    StopZone* zone_;
    const CourseQuery* query_;
};

}  // namespace trov::sim::exact
