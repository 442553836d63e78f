/*
 * Opens, mounts and closes the game disc, and keeps everything that depends on it in step. A disc
 * is opened first, then the current one is closed and the new one mounted, after which mods and
 * their content are loaded through the new Vfs. A disc asked for while the game runs waits in
 * pending_disc until a frame takes it, and the screen stack is rebuilt if the mounted Vfs changed.
 */
#include <SDL3/SDL_filesystem.h>

#include <filesystem>

#include "app/app.h"
#include "app/disc/disc_music.h"
#include "app/hub/screens.h"
#include "app/platform/disc_paths.h"
#include "app/screen_list.h"
#include "core/files/host_files.h"
#include "core/log/log.h"
#include "disc/disc.h"
#include "disc/vfs.h"
#include "game/paints/paint_registry.h"
#include "menu/career/menu_lifecycle.h"
#include "model/texture/pack/pack.h"
#include "race/replay/replay_storage.h"
#include "race/scene/course/course_ahead.h"
#include "sim/field/program/program_cache.h"

namespace trov {
namespace {

/// The path as it can be found again from another working directory.
std::string absolute_disc_path(const std::string& path) {
    // With /home as the working directory, games/../a.iso becomes /home/a.iso. URLs, empty paths
    // and paths with a root directory come back unchanged, as does a path that cannot be resolved.
    if (path.empty() || platform::is_url(path) ||
        std::filesystem::path(path).has_root_directory()) {
        return path;
    }
    std::error_code error;
    const std::filesystem::path absolute = std::filesystem::absolute(path, error);
    return error ? path : absolute.lexically_normal().string();
}

}  // namespace

std::string App::open_disc(const std::string& path) {
    const std::string full_path = absolute_disc_path(path);
    bool replacing = false;
    try {
        std::shared_ptr<Disc> opened = Disc::open(full_path);
        // Until this point a failure leaves the current disc mounted. After it the old disc is
        // gone, so the handler clears away whatever was half mounted.
        replacing = true;
        close_disc();
        mount_disc(std::move(opened));
        discs.remember(full_path, disc->info());
    } catch (const std::exception& error) {
        log_message(LogLevel::error, "Could not open disc: %s", error.what());
        if (replacing) {
            close_disc();
        }
        disc_error_path = full_path;
        return error.what();
    }
    // Callers assign the returned text to disc_error, so the empty string returned here also means
    // no error.
    disc_error.clear();
    disc_error_path.clear();
    return {};
}

void App::mount_disc(std::shared_ptr<Disc> opened) {
    disc = std::move(opened);
    // Whoever still holds the Vfs keeps the disc open through its deleter.
    vfs.reset(new Vfs(&disc->volume()), [held = disc](Vfs* view) mutable {
        // The Vfs refers to the disc's volume, so it has to go first. Resetting held then frees
        // the disc at once, even if a weak pointer keeps the deleter itself alive.
        delete view;
        held.reset();
    });
    // Mods are scanned before load_mod_content, which asks the Vfs for what they provide.
    vfs->scan_mods(mods_dir(), &config);
    race::prepare_program_data(*vfs);
    load_mod_content();
    disc_language.apply();
    race::seed_replay_dir(folders.save_folder(), disc_key(disc->info()), disc->info().region);
}

void App::close_disc() {
    // Everything that was filled from the disc lets go of it before the Vfs and the disc are
    // released.
    race::forget_program_data();
    race::forget_course_ahead();
    drop_disc_music(audio.get(), *music_library);
    game::close_zv_mode();
    texture_pack::set_pack(nullptr);
    race::set_custom_paints(nullptr);
    vfs.reset();
    disc.reset();
}

void App::open_saved_disc(const std::string& path) {
    if (path.empty()) {
        return;
    }
    const char* base = SDL_GetBasePath();
    for (const std::string& candidate : platform::disc_path_candidates(path, base ? base : "")) {
        // URLs are tried without an existence check, since they do not name a host file. The first
        // candidate that opens ends the search.
        if (platform::is_url(candidate) || host_path_exists(candidate)) {
            disc_error = open_disc(candidate);
        }
        if (disc) {
            return;
        }
    }
    // An error from a candidate that was found but would not open is kept, as it says more than
    // this general text.
    if (disc_error.empty()) {
        disc_error = "File not found (moved, renamed or on a drive that is not connected).";
    }
    disc_error_path = path;
    log_message(LogLevel::warning, "Remembered disc image not available: %s", path.c_str());
}

void App::open_pending_disc() {
    const std::string path = pending_disc.take();
    if (path.empty()) {
        return;
    }
    // The old disc's screens may read from it until they are gone.
    const std::shared_ptr<Vfs> previous = vfs;
    disc_error = open_disc(path);
    // An unchanged pointer means the open failed before the old disc was closed, or that there was
    // none, so the current screens can stay. Holding previous also rules out a new Vfs at the same
    // address.
    if (vfs == previous) {
        return;
    }
    destroy_screens(screens);
    if (disc) {
        push(make_hub_screen());
        // The argument is true when no disc was mounted before this one.
        push_game_start(!previous);
    } else {
        destroy_screens(pending_pushes);
        push(make_setup_screen(*this));
    }
}

void App::rescan_mods() {
    race::forget_course_ahead();
    if (vfs) {
        vfs->scan_mods(mods_dir(), &config);
        load_mod_content();
    }
}

void App::set_mod_enabled(const std::string& id, bool on) {
    race::forget_course_ahead();
    if (vfs) {
        // The choice is stored under a section name that comes from the Vfs, so without a disc
        // nothing is written.
        config.set_on(vfs->mods_section(), id, on);
        save_config();
        vfs->set_mod_enabled(id, on);
        load_mod_content();
    }
}

/// Installs what the active mods lend to the whole process.
void App::load_mod_content() {
    // Needs a mounted Vfs, which the callers make sure of. The pack and paints set here are
    // cleared again by close_disc.
    texture_pack::set_pack(vfs->mod_pack());
    race::set_custom_paints(race::load_custom_paints(*vfs));
    game::reload_zv_mode_data();
    reload_disc_music(audio.get(), *music_library, *vfs);
}

}  // namespace trov
