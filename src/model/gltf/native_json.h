#pragma once

#include <string>
#include <vector>

namespace trov::course {

/// The game's own data of one course layer as JSON texts: one per drawn packet, which a
/// primitive's `native_index` picks, and one for the whole layer.
struct NativeJson {
    std::vector<std::string> packets;
    std::string layer;
};

}  // namespace trov::course
