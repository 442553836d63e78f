#pragma once

#include <string>

#include "app/settings/window_handles.h"
#include "game/folders/save_folder.h"

namespace trov {

struct IniDocument;

namespace race {
class MusicLibrary;
}

/// The player's two folders that may live outside the user data folder: their own music, which
/// the music library follows, and the saves and replays, which move along when another is chosen.
/// Also the music section's `show_song`. Owned by `App`; main thread only.
class Folders {
public:
    /// `data_dir` ends with a separator once start-up has set it.
    Folders(IniDocument& config, const std::string& data_dir, race::MusicLibrary& music,
            SaveConfig save);

    std::string music_folder() const;
    bool music_folder_chosen() const;
    void set_music_folder(const std::string& path);
    /// Has the music library follow the folder; `rescan` reads it again when it did not move.
    void follow_music_folder(bool rescan);
    /// Whether the music folder could be read when it was last followed.
    bool music_access() const { return music_access_; }
    bool show_song() const;

    std::string save_folder() const { return game::save_folder(); }
    /// Where video exports go.
    std::string videos_folder() const { return save_folder() + "videos"; }
    bool save_folder_chosen() const { return game::save_folder_chosen(); }
    bool save_folder_reachable() const;
    /// Copies the saves and replays there and uses it from now on; empty means the default.
    bool set_save_folder(const std::string& path, game::SaveFolderCopy* copy = nullptr);

private:
    IniDocument& config_;
    const std::string& data_dir_;
    race::MusicLibrary& music_;
    SaveConfig save_;
    bool music_access_ = true;
};

}  // namespace trov
