#pragma once

#include "sample/video/painter.h"

namespace trov::sample {

/// The centre line of the sample course `code`, seen from above as the race's course map shows
/// it, and laid out for the course pictures: the whole of it stands in the middle band of the
/// picture, which is all a wide frame that crops the picture keeps. Throws
/// std::invalid_argument for an unknown course.
Outline course_outline(const char* code);

}  // namespace trov::sample
