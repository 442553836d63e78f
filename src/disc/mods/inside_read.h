#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "core/bytes/bytes.h"

// Reading a file of a folder for what leaves this machine or is made from the folder for others:
// a shared livery, mod car or wheel, an exported event. Such builders read through here alone, so
// that a link in the folder brings in nothing that lies outside it (a picture of the player's own,
// a key file). Any thread may call it; it keeps no state.

namespace trov {

/// A file of the folder, or why not.
struct InsideRead {
    std::optional<Bytes> bytes;
    std::string reason;      ///< Why there are no bytes.
    bool leads_out = false;  ///< It, or a link on its way, leads out of the folder.
};

/// The whole of the regular file `path` of at most `most_bytes`, when it lies inside `folder`
/// with every link on the way followed. A file that leads out is not opened, and its refusal is
/// logged, so that a player can find why it was left out.
InsideRead read_inside_folder(const std::string& folder, const std::string& path,
                              std::uint64_t most_bytes);

}  // namespace trov
