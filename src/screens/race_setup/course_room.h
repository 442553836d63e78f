#pragma once

namespace trov {

/// How many CPU cars a course's start grid of `grid_places` leaves room for: 1 on a one-car
/// grid, else one fewer than the places, at most 31; 31 when the grid could not be read (0 or
/// less).
int course_room(int grid_places);

}  // namespace trov
