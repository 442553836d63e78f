#pragma once

#include <string>
#include <vector>

#include "sample/video/intra_coder.h"

namespace trov::sample {

/// One course picture as painted, with the coding it is stored in.
struct CourseStill {
    std::string code;
    video::Frame frame;
    IntraCoding coding;
};

/// A still for every sample course; one of them stored as two stacked fields.
std::vector<CourseStill> course_stills();

/// "stream/course.ipic".
Bytes write_course_stills();

}  // namespace trov::sample
