#pragma once

#include <optional>
#include <string>
#include <string_view>

struct SDL_Window;

/// Letting the player pick a folder, and showing one in the system's file browser. Main thread
/// only.
namespace trov::platform {

enum class FolderUse { music, other };

struct FolderPick {
    enum class Status {
        chosen,
        cancelled,
        music_access_refused,  ///< this and the next two come from phones only
        not_on_device,
        access_not_persisted,
        failed,
    };

    Status status = Status::cancelled;
    std::string path;
};

/// Opens the folder dialog. False when one is open already or the run is windowless.
bool start_folder_pick(SDL_Window* window, const std::string& start, FolderUse use);
/// The dialog's answer, once, when it has come.
std::optional<FolderPick> take_folder_pick();

std::string folder_url(std::string_view folder);
bool open_user_folder(const std::string& folder, const std::string& data_dir);

/// The name under which a picked file is shown.
std::string picked_file_name(std::string_view path);

}  // namespace trov::platform
