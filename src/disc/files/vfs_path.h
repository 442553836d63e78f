#pragma once

#include <string>
#include <string_view>

namespace trov {

/// A game path in the one form that the volume, the mods and the synthetic files are looked up
/// by: backslashes become '/', and leading and repeated separators go. Case and dots stay.
std::string normalize_vfs_path(std::string_view path);
/// Whether `normalize_vfs_path` gives the path back as it is.
bool is_normal_vfs_path(std::string_view path);
/// `path` itself when it is in the normal form, so that looking it up copies nothing; else its
/// normal form, written into `room`.
const std::string& normal_vfs_path(const std::string& path, std::string& room);

}  // namespace trov
