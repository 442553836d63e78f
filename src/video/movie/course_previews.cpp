/*
 * Loads the archive of pictures and decodes single entries on request. `load` keeps the raw bytes
 * beside the parsed table, and `image` finds an entry by name, decodes its slice of those bytes
 * and caches the result. Before a successful `load` the table is empty, so `image` returns null.
 */
#include "video/movie/course_previews.h"

#include <algorithm>

#include "disc/vfs.h"
#include "video/movie/field_layout.h"
#include "video/mpeg/ipu/ipu.h"

namespace trov::video {

bool CoursePreviews::load(const Vfs& vfs) {
    entries_.clear();
    cache_.clear();
    archive_.clear();
    std::optional<Bytes> bytes = vfs.read(kPath);
    if (!bytes) {
        return false;
    }
    try {
        entries_ = parse_ipua(*bytes);
    } catch (const FormatError&) {
        return false;
    }
    // Stored after parsing has passed, so a damaged archive leaves both table and bytes empty.
    archive_ = std::move(*bytes);
    return true;
}

const RgbaImage* CoursePreviews::image(const std::string& name, bool weave) {
    const std::string key = weave ? name + "#w" : name;
    if (const auto cached = cache_.find(key); cached != cache_.end()) {
        return &cached->second;
    }
    const auto entry = std::find_if(entries_.begin(), entries_.end(),
                                    [&](const IpuArchiveEntry& e) { return e.name == name; });
    if (entry == entries_.end()) {
        return nullptr;
    }
    Frame frame;
    try {
        frame = decode_ipum(ByteSpan(archive_).subspan(entry->offset, entry->size));
    } catch (const FormatError&) {
        return nullptr;
    }
    if (weave && seam_ratio(frame) > FieldLayoutDetector::kStackedRatio) {
        frame = weave_fields(frame);
    }
    RgbaImage picture{frame.width, frame.height, frame_to_rgba(frame)};
    // Map nodes stay put when others are inserted, so pointers handed out earlier remain valid.
    return &cache_.emplace(key, std::move(picture)).first->second;
}

}  // namespace trov::video
