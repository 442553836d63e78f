/*
 * Finds a named course in the virtual file system and hands its bytes to the parser.
 */
#include "course/track/track.h"
#include "disc/disc_facts.h"
#include "disc/vfs.h"

namespace trov::track {

std::unique_ptr<Track> Track::load(const Vfs& vfs, std::string_view name) {
    std::string path = course_file_path(vfs, name);
    // When the lookup finds nothing, the region's path is tried, which also gives the error
    // something to name.
    if (path.empty()) {
        path = vfs.region().course_path(name, vfs.language());
    }
    const std::optional<Bytes> bytes = vfs.read(path);
    if (!bytes) {
        throw FormatError("track: missing course file " + path);
    }
    return from_course_file(*bytes, std::string(name));
}

}  // namespace trov::track
