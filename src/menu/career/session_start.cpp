/*
 * Picks the save file a career plays and builds the session over it. start_session loads the
 * disc's career data once, asks current_save_path for a path, then creates the session and loads
 * that path into it; without a chosen save, the path comes from the library that save_library
 * makes and keeps. The reader, data, library and session all live in the shared career menu state.
 * TROV_ZVMODE_SAVE, when not empty, overrides the library's choice.
 */
#include "menu/career/session_start.h"

#include "core/files/host_files.h"
#include "core/log/log.h"
#include "core/process/environment.h"
#include "disc/disc_facts.h"
#include "game/data/zv_data.h"
#include "game/folders/save_library.h"
#include "menu/career/career_menu_state.h"
#include "menu/career/zv_mode_session.h"

namespace trov::game {
namespace {

std::string chosen_save() {
    return env("TROV_ZVMODE_SAVE").value_or("");
}

// Accepts either slash, so "saves/a.sav" gives "saves"; a bare "a.sav" gives ".", the working
// directory.
std::string folder_of(const std::string& path) {
    const std::size_t cut = path.find_last_of("/\\");
    return cut == std::string::npos ? std::string(".") : path.substr(0, cut);
}

void log_copied(int count, const SaveLibrary& library) {
    if (count > 0) {
        log_message(LogLevel::info, "vi vedu: %d save(s) copied into %s", count,
                    library.dir().c_str());
    }
}

/// Brings in once what earlier versions and the other regions' libraries hold.
void bring_in_older_saves(SaveLibrary& library, const std::string& key, const RegionData& region) {
    const std::string us = region_key(Region::ntsc_u);
    if (key == us) {
        log_copied(library.migrate(SaveLibrary::legacy_path()), library);
    }
    if (key == region_key(Region::pal)) {
        log_copied(library.copy_library(SaveLibrary::user_dir(Region::ntsc_u)), library);
    }
    // A disc whose key differs from its region's plain key also takes over that region's library,
    // except for Vexlin discs.
    if (key != region_key(region.region) && region.game != GameKind::vexlin) {
        log_copied(library.copy_library(SaveLibrary::user_dir(region.region)), library);
    }
}

SaveLibrary make_library(const std::string& key, const RegionData& region) {
    const std::string chosen = chosen_save();
    // A save chosen by the environment makes its own folder the library, and nothing is copied
    // into that folder.
    if (!chosen.empty()) {
        return SaveLibrary(folder_of(chosen), false);
    }
    SaveLibrary library(SaveLibrary::user_dir(key), true);
    if (zv_menu::saving_enabled()) {
        bring_in_older_saves(library, key, region);
    }
    return library;
}

/// The newest save that can be read. One newer that cannot is passed over, but not in silence: the
/// player who finds an older career learns why.
std::string first_readable(const SaveLibrary& library) {
    for (const SaveInfo& save : library.list()) {
        if (save.state) {
            return save.path;
        }
        log_message(LogLevel::warning, "vi vedu: %s cannot be read (%s); it is left as it is",
                    save.path.c_str(), save.error.c_str());
    }
    return {};
}

}  // namespace

SaveLibrary* save_library() {
    CareerMenuState& menus = career_menu_state();
    const std::string disc_key = disc_key_of(menus.read_file);
    // The chosen save is part of the key, so a change of disc or of the variable rebuilds the
    // library; pointers returned before that are then dangling.
    const std::string key = disc_key + "|" + chosen_save();
    if (menus.library && menus.library_key != key) {
        menus.library.reset();
    }
    if (!menus.library) {
        menus.library = make_library(disc_key, region_data(menus.read_file));
        menus.library_key = key;
    }
    return &*menus.library;
}

std::string current_save_path(bool* fallback) {
    if (fallback) {
        *fallback = false;
    }
    const std::string chosen = chosen_save();
    if (!chosen.empty()) {
        return chosen;
    }
    const SaveLibrary& library = *save_library();
    if (std::string current = library.current(); !current.empty()) {
        return current;
    }
    // Neither the environment nor the library named a save, so each path from here on counts as a
    // fallback.
    if (fallback) {
        *fallback = true;
    }
    if (std::string newest = first_readable(library); !newest.empty()) {
        return newest;
    }
    const RegionData region = region_data(career_menu_state().read_file);
    const std::string legacy = SaveLibrary::legacy_path();
    // Only with saving off is the old file played where it lies; make_library copies nothing in
    // that case.
    if (!zv_menu::saving_enabled() && region.region == Region::ntsc_u && host_path_exists(legacy)) {
        return legacy;
    }
    return library.dir() + "zvmode.sav";
}

bool ensure_zv_mode_session(const ReadFn& read) {
    CareerMenuState& menus = career_menu_state();
    if (!menus.read_file) {
        menus.read_file = read;
    }
    return menus.session || zv_menu::start_session(menus.read_file);
}

}  // namespace trov::game

namespace trov::game::zv_menu {

bool start_session(const ReadFn& read, std::string* error, bool* loaded) {
    CareerMenuState& menus = career_menu_state();
    if (!menus.read_file) {
        menus.read_file = read;
    }
    // The data outlives a session, so a restart reuses it. A failed load stores nothing: a running
    // session stays and the next call tries again.
    if (!menus.data) {
        auto data = std::make_shared<ZvData>();
        if (!data->load(read)) {
            if (error) {
                *error = data->error;
            }
            return false;
        }
        menus.data = std::move(data);
    }
    bool fallback = false;
    const std::string path = current_save_path(&fallback);
    menus.session = std::make_unique<ZvModeSession>(menus.data, path);
    std::string read_error;
    const bool read_ok = menus.session->load(&read_error);
    // A save that does not load is no failure: the session stays as a new game and the call still
    // returns true, with `loaded` false.
    if (!read_ok) {
        log_message(LogLevel::info, "vi vedu: new game (%s)", read_error.c_str());
    } else {
        log_message(LogLevel::info, "vi vedu: loaded %s", path.c_str());
    }
    if (fallback && chosen_save().empty()) {
        menus.session->mark_current_on_save();
    }
    if (loaded) {
        *loaded = read_ok;
    }
    return true;
}

}  // namespace trov::game::zv_menu
