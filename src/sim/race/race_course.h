#pragma once

#include <memory>

#include "course/ai_lines.h"
#include "course/driver_sets.h"
#include "sim/course/ai_course.h"
#include "sim/course/course_collision.h"
#include "sim/course/course_ground.h"
#include "sim/course/course_query.h"

namespace trov::sim::exact {

/// A course as races on one program see it. Read-only once loaded, so any number may share it.
struct RaceCourse {
    course::Road road;
    course::AiLines ai_lines;
    bool has_ai_lines = false;
    course::DriverSets driver_sets;
    Bytes env0;  ///< The environment block, with the program's tyre effects written into it.
    std::unique_ptr<CourseGround> ground;
    std::unique_ptr<CourseQuery> query;
    std::unique_ptr<CourseCollision> collision;
    AiCourse ai_course;
    std::uint64_t fingerprint = 0;  ///< Of the file.

    /// Throws std::runtime_error, or the FormatError of one of the course's readers.
    static std::shared_ptr<const RaceCourse> load(ByteSpan file, const ProgramData& program);
};

}  // namespace trov::sim::exact
