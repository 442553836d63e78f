#pragma once

#include <string>
#include <vector>

#include "sample/video/intra_coder.h"

namespace trov::sample {

/// An "ipum" file of one picture.
Bytes write_ipum(const video::Frame& frame, const IntraCoding& coding);

struct IpuaEntry {
    std::string name;
    Bytes picture;  ///< a whole "ipum" file
};

/// An "ipua" archive; pictures follow the table in the order given.
Bytes write_ipua(const std::vector<IpuaEntry>& entries);

}  // namespace trov::sample
