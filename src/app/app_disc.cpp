#include <SDL3/SDL_dialog.h>
#include <SDL3/SDL_filesystem.h>

#include <filesystem>

#include "app/app.h"
#include "app/hub/screens.h"
#include "app/platform/disc_paths.h"
#include "core/host_files.h"
#include "core/log.h"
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

constexpr SDL_DialogFileFilter kDiscFilters[] = {{"PS2 disc images", "iso;chd"},
                                                 {"All files", "*"}};

/// The path as it can be found again from another working directory.
std::string absolute_disc_path(const std::string& path) {
    if (path.empty() || platform::is_url(path) ||
        std::filesystem::path(path).has_root_directory()) {
        return path;
    }
    std::error_code error;
    const std::filesystem::path absolute = std::filesystem::absolute(path, error);
    return error ? path : absolute.lexically_normal().string();
}

platform::DiscRecord record_of(const DiscInfo& info) {
    return {.serial = info.serial,
            .version = info.version,
            .region = region_key(info.region),
            .files = info.files,
            .key = info.key,
            .title = info.title,
            .known = info.verified || info.reported_working,
            .modified = info.files_differ};
}

/// May run on another thread.
void SDLCALL on_dialog(void* app, const char* const* files, int) {
    if (files && files[0]) {
        static_cast<App*>(app)->set_dialog_result(files[0]);
    }
}

}  // namespace

std::string App::open_disc(const std::string& path) {
    const std::string full_path = absolute_disc_path(path);
    bool replacing = false;
    try {
        std::shared_ptr<Disc> opened = Disc::open(full_path);
        replacing = true;
        close_disc();
        mount_disc(std::move(opened));
        remember_disc(full_path);
    } catch (const std::exception& error) {
        log_message(LogLevel::error, "Could not open disc: %s", error.what());
        if (replacing) {
            close_disc();
        }
        disc_error_path = full_path;
        return error.what();
    }
    disc_error.clear();
    disc_error_path.clear();
    return {};
}

void App::mount_disc(std::shared_ptr<Disc> opened) {
    disc = std::move(opened);
    // Whoever still holds the Vfs keeps the disc open through its deleter.
    vfs.reset(new Vfs(&disc->volume()), [held = disc](Vfs* view) mutable {
        delete view;
        held.reset();
    });
    vfs->scan_mods(mods_dir(), &config);
    race::prepare_program_data(*vfs);
    load_mod_content();
    apply_language();
    race::seed_replay_dir(save_folder(), disc_key(disc->info()), disc->info().region);
}

void App::remember_disc(const std::string& path) {
    config.set("game", "disc", path);
    platform::save_recent_discs(config, platform::push_recent_disc(recent_discs(), path));
    platform::save_disc_record(config, path, record_of(disc->info()));
    save_config();
}

void App::close_disc() {
    race::forget_program_data();
    race::forget_course_ahead();
    drop_disc_music();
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
        if (platform::is_url(candidate) || host_path_exists(candidate)) {
            disc_error = open_disc(candidate);
        }
        if (disc) {
            return;
        }
    }
    if (disc_error.empty()) {
        disc_error = "File not found (moved, renamed or on a drive that is not connected).";
    }
    disc_error_path = path;
    log_message(LogLevel::warning, "Remembered disc image not available: %s", path.c_str());
}

void App::show_open_dialog() {
    if (windowless) {
        log_message(LogLevel::info, "Windowless run: no file dialog");
        return;
    }
    const auto on_picked = [this](std::string path) {
        if (!path.empty()) {
            set_dialog_result(std::move(path));
        }
    };
    const int count = std::size(kDiscFilters);
    if (!platform::show_document_picker(window, kDiscFilters, count, on_picked)) {
        SDL_ShowOpenFileDialog(on_dialog, this, window, kDiscFilters, count, nullptr, false);
    }
}

void App::set_dialog_result(std::string path) {
    const std::lock_guard lock(pending_disc_mutex_);
    pending_disc_ = std::move(path);
}

void App::open_pending_disc() {
    std::string path;
    {
        const std::lock_guard lock(pending_disc_mutex_);
        path.swap(pending_disc_);
    }
    if (path.empty()) {
        return;
    }
    // The old disc's screens may read from it until they are gone.
    const std::shared_ptr<Vfs> previous = vfs;
    disc_error = open_disc(path);
    if (vfs == previous) {
        return;
    }
    destroy_screens();
    if (disc) {
        push(make_hub_screen());
        push_game_start(!previous);
    } else {
        destroy_pending_pushes();
        push(make_setup_screen());
    }
}

std::vector<std::string> App::recent_discs() const {
    const std::vector<std::string> list = platform::load_recent_discs(config);
    return list.empty() ? platform::push_recent_disc({}, config.get_or("game", "disc")) : list;
}

std::optional<platform::DiscRecord> App::disc_record(const std::string& path) const {
    return platform::load_disc_record(config, path);
}

void App::forget_recent_disc(const std::string& path) {
    platform::save_recent_discs(
        config, platform::remove_recent_disc(platform::load_recent_discs(config), path));
    save_config();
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
        config.set_on(vfs->mods_section(), id, on);
        save_config();
        vfs->set_mod_enabled(id, on);
        load_mod_content();
    }
}

/// Installs what the active mods lend to the whole process.
void App::load_mod_content() {
    texture_pack::set_pack(vfs->mod_pack());
    race::set_custom_paints(race::load_custom_paints(*vfs));
    game::reload_zv_mode_data();
    reload_disc_music();
}

}  // namespace trov
