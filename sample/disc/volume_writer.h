#pragma once

#include <map>
#include <string>

#include "core/bytes/bytes.h"

namespace trov::sample {

enum class Storage {
    gzip,
    plain,  ///< for files that are streamed
};

struct VolumeFile {
    Bytes bytes;
    Storage storage = Storage::plain;
};

/// Files by their path in the volume.
using VolumeFiles = std::map<std::string, VolumeFile>;

/// A part file of a volume, such as "ZV3.VOL".
Bytes write_volume(const VolumeFiles& files);

}  // namespace trov::sample
