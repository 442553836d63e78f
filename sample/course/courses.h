#pragma once

#include <string_view>
#include <vector>

#include "sample/course/course_spec.h"

namespace trov::sample {

/// The courses of the sample disc; the first is the default.
const std::vector<CourseSpec>& sample_courses();

/// Throws std::invalid_argument for an unknown name.
const CourseSpec& sample_course(std::string_view name);

}  // namespace trov::sample
