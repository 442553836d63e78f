/*
 * Decides where music and saves live and writes the settings to disk. Both folders have a default
 * below or at data_dir, and choosing that default removes the config entry instead of storing a
 * path. Changing a folder saves the config through save_config, which first gathers the current
 * state of input, touch controls and audio.
 */
#include <SDL3/SDL_error.h>

#include "app/app.h"
#include "audio/library/music_library.h"
#include "core/host_files.h"
#include "core/log.h"
#include "core/strings.h"
#include "input/input_manager.h"
#include "menu/career/menu_lifecycle.h"

namespace trov {
namespace {

/// A folder left at its default is not written down.
void store_folder(IniDocument& config, const char* section, const std::string& path) {
    if (path.empty()) {
        config.remove(section, "folder");
    } else {
        config.set(section, "folder", path);
    }
}

}  // namespace

void App::save_config() {
    // The live objects hold newer values than the config, so they are copied in before it is
    // written. write_config alone would save only what the config already holds.
    if (input) {
        input->save(config);
    }
    touch.controls.config.save(config);
    store_audio_settings();
    write_config();
}

void App::write_config() const {
    if (!config.save(config_path)) {
        log_message(LogLevel::warning, "Could not save %s", config_path.c_str());
    }
}

std::string App::music_folder() const {
    return music_folder_chosen() ? config.get_or("music", "folder") : data_dir + "music/";
}

bool App::music_folder_chosen() const {
    return !config.get_or("music", "folder").empty();
}

void App::set_music_folder(const std::string& path) {
    store_folder(config, "music", game::same_save_folder(path, data_dir + "music/") ? "" : path);
    save_config();
    follow_music_folder(false);
}

void App::follow_music_folder(bool rescan) {
    // Without access the library is given an empty folder name.
    music_access = platform::music_access(music_folder(), data_dir);
    // The explicit rescan runs only if set_folder returned false, and only for callers that ask
    // for it.
    if (!music_library->set_folder(music_access ? music_folder() : "") && rescan) {
        music_library->rescan();
    }
}

bool App::show_song() const {
    // A missing entry or any text other than off, in upper or lower case, shows the song.
    return !equals_ignore_case(config.get_or("music", "show_song"), "off");
}

bool App::save_folder_reachable() const {
    // Only a chosen folder is checked, as it may be on a drive that is not connected.
    return !save_folder_chosen() || host_is_directory(save_folder());
}

bool App::set_save_folder(const std::string& path, game::SaveFolderCopy* copy) {
    // Picking data_dir itself gives an empty chosen, which later removes the entry, while target
    // still names the real folder to copy into.
    const std::string chosen = game::same_save_folder(path, data_dir) ? "" : path;
    const std::string target = chosen.empty() ? data_dir : chosen;
    const bool moving = !game::same_save_folder(save_folder(), target);
    // The copy comes before any switch, so if it fails the old folder stays in use and in the
    // config. Picking the folder already in use copies nothing and changes no setting.
    const auto outcome =
        moving ? game::copy_save_folder(save_folder(), target) : game::SaveFolderCopy{};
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
        store_folder(config, "saves", chosen);
        save_config();
        // The new folder takes effect only now, since save_folder() had to name the old one as the
        // source of the copy.
        game::set_save_folder(chosen);
        game::close_zv_mode();
    }
    return outcome.ok;
}

}  // namespace trov
