#pragma once

#include <functional>
#include <optional>
#include <string>

// The platform's open and save windows, as the disc's menus and a few screens reach them. The
// application fills the record during start-up; an empty slot means that facility is missing.
// Main thread only.

namespace trov::menu::flow {

struct FileDialogs {
    /// Even kinds ask for a file to read, odd kinds for one to write.
    enum class Kind {
        open_save = 0,
        export_save = 1,
        open_camera = 2,
        save_camera = 3,
        open_picture = 4,
        save_picture = 5,
    };

    static constexpr bool writes(Kind kind) { return static_cast<int>(kind) % 2 == 1; }

    /// Opens a window; its answer comes later through `take`.
    std::function<void(Kind, const std::string& suggested)> show;
    /// The chosen path once the window has closed, empty when the player cancelled; nothing while
    /// it is still open. Taking an answer clears it.
    std::function<std::optional<std::string>()> take;
    /// Closes an open window; an answer still on its way is dropped.
    std::function<void()> cancel;
    /// What to show the player for a chosen path.
    std::function<std::string(const std::string& path)> display_name;
};

/// Replaces the process-wide record.
void set_file_dialogs(FileDialogs dialogs);

/// The process-wide record, empty until someone installs one.
FileDialogs& file_dialogs();

}  // namespace trov::menu::flow
