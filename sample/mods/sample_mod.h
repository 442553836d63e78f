#pragma once

#include <string>
#include <utility>
#include <vector>

#include "core/bytes/bytes.h"

namespace trov::sample {

/// The files of the sample mod "sample_garage", by their path inside the mod's folder: a car
/// built on a disc car, an electric car, a maker, a course, a livery and two events. The course
/// is the disc's course file given, under an id of the mod's.
std::vector<std::pair<std::string, Bytes>> sample_mod_files(Bytes course);

}  // namespace trov::sample
