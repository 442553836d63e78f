#pragma once

#include <optional>

namespace trov {

enum class GlesKind { angle, driver };

/// Whether 3D through OpenGL ES opens; nothing when that cannot be told.
std::optional<bool> gles_opens(GlesKind kind);

struct GlesProbe {
    bool handled = false;
    bool opened = false;
};

/// Answers "--probe-3d <kind>", with which a launcher asks whether 3D would work.
GlesProbe run_gles_probe(int argc, char** argv);

}  // namespace trov
