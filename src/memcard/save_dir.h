#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "core/bytes/bytes.h"

// The console's memory cards hold saves as folders of a few files. Card images, PSU files and the
// game's exports all carry them as these plain values.

namespace trov::ps2 {

struct McFile {
    std::string name;
    Bytes bytes;
};

/// One save folder of a memory card, with its files in their order.
struct McDir {
    std::string name;
    std::vector<McFile> files;
    std::int64_t time = 0;  ///< Unix seconds, UTC; 0 is unknown, and writers then use the present.
};

}  // namespace trov::ps2
