// Writing a finished photo: its name from the local time, and the PNG file.

#include <cstdio>

#include "core/files/host_files.h"
#include "core/log/log.h"
#include "race/screen/capture/photo/photo_mode.h"
#include "video/png.h"

namespace trov::race_screen {

std::string photo_file_name(const std::string& stamp, int millisecond) {
    if (stamp.empty()) {
        return "trov-photo.png";
    }
    char end[16];
    // Three digits keep names from the same second in order when sorted: 7 becomes "-007.png",
    // ahead of "-012.png".
    std::snprintf(end, sizeof end, "-%03d.png", millisecond);
    return "trov-photo-" + stamp + end;
}

std::string PhotoMode::save(const std::vector<std::uint32_t>* pixels, int width, int height,
                            const std::string& path) {
    // Cleared before anything can fail, so a failed save is not tried again by itself.
    save_requested_ = false;
    // This has to come before the casts below, where a negative size would turn into a huge
    // unsigned one.
    if (!pixels || width <= 0 || height <= 0) {
        return "Could not save the photo";
    }
    const Bytes png = video::encode_png(static_cast<std::uint32_t>(width),
                                        static_cast<std::uint32_t>(height), *pixels);
    // An empty encoding counts as a failure, and then no file is written.
    if (png.empty() || !write_host_file(path, png)) {
        return "Could not save the photo";
    }
    log_message(LogLevel::info, "Photo saved: %s (%dx%d)", path.c_str(), width, height);
    return "Photo saved";
}

}  // namespace trov::race_screen
