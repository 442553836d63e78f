#pragma once

#include <string>

/// The folder that holds the sub-folders "saves" and "replays". Any thread may ask for it.
namespace trov::game {

/// The folder the player chose, else the user data folder. It ends with a separator.
std::string save_folder();
bool save_folder_chosen();
/// An empty text returns to the user data folder.
void set_save_folder(std::string folder);

struct SaveFolderCopy {
    int saves = 0;
    int replays = 0;
    bool ok = true;
    bool in_use = false;  ///< Refused: another copy of the game holds the folder.

    bool operator==(const SaveFolderCopy&) const = default;
};

/// Copies saves and replays into another save folder. A sub-folder that the target already has is
/// left alone. A failure undoes the copy and leaves its reason in SDL's error text.
SaveFolderCopy copy_save_folder(const std::string& from, const std::string& to);

/// Whether two paths name the same place. An empty path is the same as nothing.
bool same_save_folder(const std::string& a, const std::string& b);
bool same_save_file(const std::string& a, const std::string& b);

}  // namespace trov::game
