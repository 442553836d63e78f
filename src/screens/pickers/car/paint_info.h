#pragma once

#include <cstdint>
#include <string>

namespace trov {

/// One paint of a car's paint list.
struct PaintInfo {
    std::uint32_t rgb = 0;  ///< red in the low byte, then green, then blue
    std::string name;       ///< may be empty
};

}  // namespace trov
