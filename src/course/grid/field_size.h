#pragma once

#include <cstdint>
#include <string>

namespace trov {
class Vfs;
}

// How many cars a course can start, from its file on the disc. Main thread, since the `Vfs` has
// no lock.

namespace trov::course {

/// The places of the course's start grid; 0 when its file is missing or cannot be read.
std::int32_t course_grid_size(const Vfs& vfs, const std::string& course);

/// The cars a race on the course can hold: 32 where its drivers have lines to follow, else the
/// grid's places up to 8; 0 when the file is missing or cannot be read. A damaged file is logged.
std::int32_t course_field_size(const Vfs& vfs, const std::string& course);

}  // namespace trov::course
