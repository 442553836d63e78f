#pragma once

#include <string>
#include <string_view>

namespace trov {

/// A game path in the one form that the volume, the mods and the synthetic files are looked up
/// by: backslashes become '/', and leading and repeated separators go. Case and dots stay.
std::string normalize_vfs_path(std::string_view path);

}  // namespace trov
