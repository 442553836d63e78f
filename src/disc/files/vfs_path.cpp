#include "disc/files/vfs_path.h"

#include "core/files/paths.h"

namespace trov {

std::string normalize_vfs_path(std::string_view path) {
    std::string normal;
    normal.reserve(path.size());
    for (const char byte : path) {
        if (!is_separator(byte)) {
            normal += byte;
        } else if (!normal.empty() && normal.back() != '/') {
            normal += '/';
        }
    }
    return normal;
}

}  // namespace trov
