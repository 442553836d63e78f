#include "core/files/bounded_read.h"

#include <SDL3/SDL_filesystem.h>

#include "core/files/host_files.h"

namespace trov {

std::optional<Bytes> read_regular_host_file(const std::string& path, std::uint64_t most_bytes) {
    SDL_PathInfo info{};
    if (!SDL_GetPathInfo(path.c_str(), &info) || info.type != SDL_PATHTYPE_FILE ||
        info.size > most_bytes) {
        return std::nullopt;
    }
    std::optional<Bytes> bytes = read_host_file(path);
    if (bytes && bytes->size() > most_bytes) {
        return std::nullopt;
    }
    return bytes;
}

}  // namespace trov
