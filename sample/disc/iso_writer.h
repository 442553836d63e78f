#pragma once

#include <map>
#include <string>

#include "core/bytes/bytes.h"

namespace trov::sample {

/// Files by their upper-case name, without a version.
using IsoFiles = std::map<std::string, Bytes>;

/// An ISO 9660 image with the files in its root, which must fit one directory sector.
Bytes write_iso(const std::string& volume_id, const IsoFiles& files);

}  // namespace trov::sample
