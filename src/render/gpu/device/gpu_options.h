#pragma once

#include <string>

namespace trov::render {

struct GpuOptions {
    int msaa = 4;
    bool vsync = true;
    bool debug = false;  ///< Turns on the driver's validation.
    float render_scale = 1;
    int anisotropy = 4;
    /// The OpenGL ES choices of the settings. No platform here has such a path, so both are unread.
    bool gles = false;
    bool gles_default_driver = true;
    std::string pipeline_cache;  ///< Vulkan's cache file; empty for none.
};

}  // namespace trov::render
