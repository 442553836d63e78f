#pragma once

#include <optional>
#include <string>

#include "app/platform/folders.h"

namespace trov {
class App;
}

namespace trov::settings {

struct Notice;

/// The answer of a folder window, for the page that asked.
struct FolderAnswer {
    bool for_saves = false;
    platform::FolderPick pick;
};

/// The one folder window the settings screen may have open: for the music folder or for the save
/// folder. Main thread only; the platform hands the answer over under its own lock.
struct FolderPick {
    FolderPick() = default;
    FolderPick(const FolderPick&) = delete;
    FolderPick& operator=(const FolderPick&) = delete;
    /// A window still open lets go of the controllers' background hold: its answer is nobody's.
    ~FolderPick();

    bool folder_pick = false;  ///< a window is open
    bool folder_for_saves = false;

    /// Opens the window, or shows why it cannot. False when one of ours is open already.
    bool start(App& app, bool for_saves, const std::string& start_folder, Notice& notice);
    /// Marks a window as open, holding the controllers while it has the focus.
    void opened(App& app, bool for_saves);
    /// The answer once it has come, with the footer notice that the frame shows for it.
    std::optional<FolderAnswer> take(App& app, Notice& notice);
    /// Applies an answer of the platform. One that no window of ours asked for (a window left
    /// open by a screen that has closed) is dropped.
    std::optional<FolderAnswer> answer(App& app, Notice& notice, platform::FolderPick pick);

private:
    App* holder_ = nullptr;  ///< whose controllers are held while a window is open
};

}  // namespace trov::settings
