#pragma once

#include <string>
#include <utility>
#include <vector>

#include "core/bytes/bytes.h"

namespace trov {

/// A zip archive of named files, the same bytes every time. It has no ZIP64 records, so it throws
/// FormatError at 65,535 files or 4 GiB.
Bytes write_zip(const std::vector<std::pair<std::string, Bytes>>& files);

}  // namespace trov
