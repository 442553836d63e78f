#pragma once

#include <cstdio>
#include <memory>
#include <string>

#include "course/track/track.h"
#include "disc/files/volume.h"

namespace trov::tool {

/// The folder with the courses of the disc's default language, ending in '/'.
inline std::string course_folder(const Volume& volume) {
    return volume.region.course_path("", volume.region.default_language());
}

inline bool is_file_under(const Volume::Entry& entry, const std::string& prefix) {
    return entry.path.starts_with(prefix) && !entry.path.ends_with('/');
}

inline std::string entry_name(const Volume::Entry& entry) {
    return entry.path.substr(entry.path.rfind('/') + 1);
}

/// Null for a file that is no usable course, after saying why.
inline std::unique_ptr<track::Track> track_or_complaint(const Volume::Entry& entry,
                                                        ByteSpan bytes) {
    try {
        return track::Track::from_course_file(bytes, entry.path);
    } catch (const std::exception& error) {
        std::printf("%s: %s\n", entry.path.c_str(), error.what());
        return nullptr;
    }
}

}  // namespace trov::tool
