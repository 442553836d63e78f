#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "disc/release/region.h"
#include "game/state/game_state.h"

namespace trov::game {

/// One save of a listing.
struct SaveInfo {
    std::string path;
    std::string name;  ///< the career's save name, else the file's stem
    std::int64_t modified = 0;
    std::uint64_t size = 0;          ///< bytes
    std::optional<GameState> state;  ///< none when the file cannot be read
    std::string error;               ///< why it cannot, else empty
};

/// A name that a save holds, as the pages show it: its well-formed UTF-8 without control or
/// format characters, at most 40 letters, so that a save from elsewhere can neither break a page's
/// lines nor run across it.
std::string shown_save_name(std::string_view name);

/// The named career saves of one disc key: one ".sav" file each in one folder, and
/// "current.txt" naming the save the career plays. A cheap value over the folder that reads it
/// on every call and keeps nothing open. Main thread only; it does not log.
class SaveLibrary {
public:
    /// A folder gets its separator; `tracks_current` false leaves "current.txt" alone.
    SaveLibrary(std::string folder, bool tracks_current);

    const std::string& dir() const { return dir_; }
    bool tracks_current() const { return tracks_current_; }

    /// The save folder's "saves/" for the NTSC-U key, else its sub-folder of the key.
    static std::string user_dir(std::string_view key);
    static std::string user_dir(Region region);
    /// The single save of early versions, in the user data folder.
    static std::string legacy_path();
    /// The state's save name, else the stem of the path, as `shown_save_name` gives it.
    static std::string display_name(const GameState& state, const std::string& path);
    /// The name with the characters that file systems refuse made "_", and no dots or spaces
    /// at its ends; "save" when nothing is left.
    static std::string file_stem(const std::string& name);

    /// Copies the early versions' saves in while the folder does not exist yet; how many.
    int migrate(const std::string& legacy);
    /// Copies another library's saves in while the folder does not exist yet; how many.
    int copy_library(const std::string& folder);

    bool set_current(const std::string& path);
    /// The current save's path, or empty when there is none or its file is gone.
    std::string current() const;

    /// Newest first; equal times by path.
    std::vector<SaveInfo> list() const;

    /// A display name of at most `limit` bytes that no other save has: the name (or "GAME"),
    /// else with " 2" to " 999" after it, cut whole characters to fit.
    std::string unique_name(const std::string& name, std::size_t limit,
                            const std::string& except) const;
    /// A file for a display name: its stem, with " 2" to " 999" when that is taken by another
    /// file than `reusable`. Empty, with "no free name for " and the stem, when all are taken.
    std::string path_for(const std::string& name, const std::string& reusable,
                         std::string* error = nullptr) const;

    /// Writes the career under a new file named after `name`.
    bool create(GameState state, const std::string& name, std::string* out_path = nullptr,
                std::string* error = nullptr);
    /// Gives a save a new name (and file); `state`, when given, is written instead of the file's.
    bool rename(const std::string& path, const std::string& name, std::string* out_path = nullptr,
                const GameState* state = nullptr, std::string* error = nullptr);
    bool remove(const std::string& path);
    /// A new save with the same career under the next free name.
    bool copy(const std::string& path, std::string* out_path = nullptr,
              std::string* error = nullptr);

private:
    std::string current_file() const { return dir_ + "current.txt"; }

    std::string dir_;
    bool tracks_current_ = true;
};

}  // namespace trov::game
