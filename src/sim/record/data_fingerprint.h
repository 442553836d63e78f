#pragma once

#include <memory>
#include <span>

#include "core/bytes/bytes.h"

namespace trov::data {
class CarDatabase;
}

namespace trov::sim::exact {
struct RaceCourse;
struct StartEntry;
}  // namespace trov::sim::exact

namespace trov::race {

/// A hash of the course and of every database record that the cars are built from, by which a
/// replay knows the data it was recorded with. A loaded `course` saves hashing `course_file` again.
std::uint64_t exact_data_fingerprint(const data::CarDatabase& db,
                                     std::span<const sim::exact::StartEntry> entries,
                                     ByteSpan course_file,
                                     const std::shared_ptr<const sim::exact::RaceCourse>& course);

}  // namespace trov::race
