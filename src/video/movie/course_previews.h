#pragma once

#include <map>
#include <string>
#include <vector>

#include "core/bytes/bytes.h"
#include "video/movie/ipu_archive.h"

namespace trov {
class Vfs;
}

namespace trov::video {

struct RgbaImage {
    int width = 0;
    int height = 0;
    std::vector<std::uint32_t> pixels;
};

/// The disc's course pictures ("stream/course.ipic"), decoded on first request and cached. For the
/// main thread only; it has no lock.
class CoursePreviews {
public:
    static constexpr const char* kPath = "stream/course.ipic";

    /// Drops what was cached; false when the archive is absent or damaged.
    bool load(const Vfs& vfs);
    /// The picture by course code, woven when asked and stored as fields; null when there is none
    /// or it cannot be decoded. Valid until the next `load`.
    const RgbaImage* image(const std::string& name, bool weave);

    const std::vector<IpuArchiveEntry>& entries() const { return entries_; }

private:
    Bytes archive_;
    std::vector<IpuArchiveEntry> entries_;
    std::map<std::string, RgbaImage> cache_;
};

}  // namespace trov::video
