/*
 * Finds and changes the folders for music and saves, with the data folder as the default for both.
 * A new music folder is stored first and the library follows it. A new save folder is claimed and
 * filled with copies first, and is stored and put to use only when that succeeded, so a failure
 * leaves the old folder in force.
 */
#include "app/settings/folders.h"

#include <SDL3/SDL_error.h>

#include "app/platform/native.h"
#include "audio/library/music_library.h"
#include "core/config/audio_keys.h"
#include "core/config/game_keys.h"
#include "core/documents/ini_paths.h"
#include "core/files/data_folder_lock.h"
#include "core/files/host_files.h"
#include "core/log/log.h"
#include "core/process/app_identity.h"
#include "core/text/strings.h"
#include "menu/career/menu_lifecycle.h"

namespace trov {
namespace {

/// A folder left at its default is not written down.
void store_folder(IniDocument& config, const ConfigKey& key, const std::string& path) {
    if (path.empty()) {
        config.remove(key);
    } else {
        set_path_value(config, key, path);
    }
}

/// Another copy saving into the folder would lose this one's saves, and this one its: a folder
/// that another copy holds is refused, with its holder in SDL's error text.
bool claimed(const std::string& folder) {
    const FolderClaim claim = claim_folder_within(folder, app_identity().short_name);
    if (claim.in_use()) {
        SDL_SetError("the folder is in use by %s", claim.holder.c_str());
        return false;
    }
    return true;
}

}  // namespace

Folders::Folders(IniDocument& config, const std::string& data_dir, race::MusicLibrary& music,
                 SaveConfig save)
    : config_(config), data_dir_(data_dir), music_(music), save_(std::move(save)) {}

std::string Folders::music_folder() const {
    return music_folder_chosen() ? path_value(config_, config::music::folder)
                                 : data_dir_ + "music/";
}

bool Folders::music_folder_chosen() const {
    return !config_.get_or(config::music::folder).empty();
}

void Folders::set_music_folder(const std::string& path) {
    // Picking the default folder by hand counts as no choice, so its path is not fixed in the
    // configuration and the music folder goes on following the data folder.
    const bool is_default = game::same_save_folder(path, data_dir_ + "music/");
    store_folder(config_, config::music::folder, is_default ? "" : path);
    save_();
    follow_music_folder(false);
}

void Folders::follow_music_folder(bool rescan) {
    // Access is settled first because it decides which folder the library is given. An explicit
    // rescan happens only when `set_folder` returns false and the caller asked for one;
    // `set_music_folder` does not.
    music_access_ = platform::music_access(music_folder(), data_dir_);
    if (!music_.set_folder(music_access_ ? music_folder() : "") && rescan) {
        music_.rescan();
    }
}

bool Folders::show_song() const {
    return config_.is_on(config::music::show_song);
}

bool Folders::save_folder_reachable() const {
    // The default folder counts as reachable without a look at the disk. Only a chosen one is
    // checked, as it may be on a drive that is no longer connected.
    return !save_folder_chosen() || host_is_directory(save_folder());
}

bool Folders::set_save_folder(const std::string& path, game::SaveFolderCopy* copy) {
    const std::string chosen = game::same_save_folder(path, data_dir_) ? "" : path;
    const std::string target = chosen.empty() ? data_dir_ : chosen;
    // The folders are compared as places, with the default resolved to the data folder. Choosing
    // the folder already in use skips the claim, the copy and the switch.
    const bool moving = !game::same_save_folder(save_folder(), target);
    // The claim is tried before the copy, so no file is written into a folder that another running
    // copy holds. That refusal is marked `in_use`, to tell it from a copy that failed.
    const auto outcome = !moving           ? game::SaveFolderCopy{}
                         : claimed(target) ? game::copy_save_folder(save_folder(), target)
                                           : game::SaveFolderCopy{.ok = false, .in_use = true};
    // Filled in on failure too, so the caller can explain what went wrong.
    if (copy) {
        *copy = outcome;
    }
    if (!outcome.ok) {
        log_message(LogLevel::warning,
                    "Save folder: could not copy the saves and replays into %s: %s", target.c_str(),
                    SDL_GetError());
    } else if (moving) {
        log_message(LogLevel::info, "Save folder: %s (%d saves, %d replays copied in)",
                    target.c_str(), outcome.saves, outcome.replays);
        claimed(target);  // A folder the copy made is held from now on too.
        // The setting and the running game change only here, after the files have arrived.
        // Switching earlier could leave the player with a folder that lacks some saves if the copy
        // failed halfway.
        store_folder(config_, config::saves::folder, chosen);
        save_();
        game::set_save_folder(chosen);
        game::close_zv_mode();
    }
    return outcome.ok;
}

}  // namespace trov
