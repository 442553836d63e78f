#pragma once

#include <memory>
#include <string>

#include "core/bytes/bytes.h"

namespace trov::sim::exact {
struct ProgramData;
struct RaceCourse;
}  // namespace trov::sim::exact

namespace trov::race {

/// `RaceCourse::load`, and what that throws, behind a process-wide cache of the last course. Any
/// thread may call it.
std::shared_ptr<const sim::exact::RaceCourse> exact_course(ByteSpan file, const std::string& name,
                                                           const sim::exact::ProgramData& data);

bool exact_has_pit_box(const sim::exact::RaceCourse& course);

}  // namespace trov::race
