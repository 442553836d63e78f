#pragma once

#include "memcard/save_dir.h"

// A PSU file carries one save folder as a flat run of directory entries: the folder's own entry,
// "." and "..", then each file's entry followed by its bytes padded to 1024.

namespace trov::ps2 {

/// Throws FormatError "psu: ..." for a damaged file.
McDir read_psu(ByteSpan bytes);

/// The folder's time, or now when it has none. Names are cut to 31 bytes, not checked.
Bytes write_psu(const McDir& dir);

}  // namespace trov::ps2
