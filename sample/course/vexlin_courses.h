#pragma once

#include <string>
#include <vector>

#include "sample/course/course_spec.h"

namespace trov::sample {

/// A course that only the Vexlin edition's disc carries: a design of the sample's own courses,
/// mirrored or at another hour, under a name of its own.
struct VexlinCourse {
    CourseSpec spec;
    std::string title;  ///< as the database names it
    std::string base;   ///< the sample course it is made from
};

/// The Vexlin disc's courses beyond the sample's own, in the order its single races list them.
const std::vector<VexlinCourse>& vexlin_courses();

}  // namespace trov::sample
