/*
 * Brings game paths to the one spelling used for lookups, building a new string only when a path
 * needs it.
 */
#include "disc/files/vfs_path.h"

#include "core/files/paths.h"

namespace trov {

std::string normalize_vfs_path(std::string_view path) {
    std::string normal;
    normal.reserve(path.size());
    for (const char byte : path) {
        if (!is_separator(byte)) {
            // A separator is kept only after a name, so "\a//b\" becomes "a/b/" with its single
            // trailing '/'.
            normal += byte;
        } else if (!normal.empty() && normal.back() != '/') {
            normal += '/';
        }
    }
    return normal;
}

bool is_normal_vfs_path(std::string_view path) {
    for (std::size_t i = 0; i < path.size(); ++i) {
        const bool first = i == 0 || path[i - 1] == '/';
        if (is_separator(path[i]) && (path[i] != '/' || first)) {
            return false;
        }
    }
    return true;
}

// The result refers to either `path` or `room`, so both must outlive its use.
const std::string& normal_vfs_path(const std::string& path, std::string& room) {
    if (is_normal_vfs_path(path)) {
        return path;
    }
    room = normalize_vfs_path(path);
    return room;
}

}  // namespace trov
