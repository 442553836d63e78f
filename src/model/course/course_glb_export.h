#pragma once

#include <string>

#include "core/bytes/bytes.h"

namespace trov::course {

/// A whole course file as one layered GLB: each model slot a layer with its native data, moving
/// parts and colour sets, every other section a blob. `reflection_ini`, when given, receives the
/// road reflection's settings, or nothing when the course has no reflection model. Throws
/// FormatError.
Bytes export_course_glb(ByteSpan course, const std::string& name, std::string* reflection_ini);

}  // namespace trov::course
