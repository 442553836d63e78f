/*
 * Answers a launcher's probe option from the command line; without that option the result stays
 * unhandled.
 */
#include "app/launch/gles_probe.h"

#include <string_view>

namespace trov {

std::optional<bool> gles_opens(GlesKind) {
    return false;  // this platform's renderer has no OpenGL ES path
}

GlesProbe run_gles_probe(int argc, char** argv) {
    // Stops one short, so the option without a kind after it is ignored.
    for (int i = 1; i + 1 < argc; ++i) {
        if (std::string_view(argv[i]) == "--probe-3d") {
            const bool driver = std::string_view(argv[i + 1]) == "gles_driver";
            return {true, gles_opens(driver ? GlesKind::driver : GlesKind::angle).value_or(false)};
        }
    }
    return {};
}

}  // namespace trov
