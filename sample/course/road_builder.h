#pragma once

#include "course/road.h"
#include "sample/course/course_layout.h"

namespace trov::sample {

/// The triangles, walls, checkpoints, markers, start grid and both cell grids of a layout.
course::Road build_road(const CourseLayout& layout);

/// Lists each of the road's triangles in every cell that it touches.
course::RoadGrid index_triangles(const course::Road& road, float cell_size);

}  // namespace trov::sample
