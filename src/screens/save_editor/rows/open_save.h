#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "game/career/zv_mode.h"

namespace trov::save_editor {

/// The save being edited: a private career over the disc's data, and whether it differs from its
/// file. Owned by the screen; main thread only.
struct OpenSave {
    std::unique_ptr<game::ZvMode> mode;  ///< absent while the saves list shows
    std::string path;
    std::string name;
    bool dirty = false;
    /// Changes made so far; the pages key their caches on it.
    std::uint64_t revision = 0;

    bool is_open() const { return mode != nullptr; }
    game::GameState& state() { return mode->state; }
    /// One change that really altered the save.
    void changed() {
        dirty = true;
        ++revision;
    }
};

}  // namespace trov::save_editor
