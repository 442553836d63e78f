#pragma once

// Scenery draws unlit, so a night course bakes its light into the vertex colours: a dim blue
// night, with warm pools of light under the street lamps.

#include <vector>

#include "core/maths/vec.h"
#include "sample/course/course_layout.h"
#include "sample/kit/shape.h"

namespace trov::sample {

class NightLight {
public:
    /// Lights nothing on a course by day.
    explicit NightLight(const CourseLayout& layout);

    /// The share of each colour channel that a place keeps of its daylight colour.
    Vec3 light_at(Vec3 place) const;
    /// The shape as the night shows it; unchanged by day.
    Shape shaded(const Shape& shape) const;

private:
    bool night_ = false;
    std::vector<Vec3> lamps_;
};

}  // namespace trov::sample
