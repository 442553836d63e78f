#pragma once

#include "core/bytes/bytes.h"
#include "model/texture/tex1_source.h"

namespace trov::tex1 {

/// Writes a set whose transfers are plain CT32 copies of the memory it uses. Only palettes that a
/// texture uses are stored, and there is no paint table. Throws FormatError.
Bytes write_tex1(const Source& source);

}  // namespace trov::tex1
