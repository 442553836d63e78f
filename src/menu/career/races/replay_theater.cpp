/*
 * Connects the theater menu to the replay files and the disc's demonstrations through a backend of
 * two callbacks, one that lists entries and one that removes a saved replay.
 */
#include "menu/career/races/replay_theater.h"

#include "disc/files/volume.h"
#include "disc/vfs.h"
#include "game/data/zv_data.h"
#include "menu/career/races/theater_entries.h"
#include "menu/career/zv_mode_session.h"
#include "race/replay/replay_storage.h"

namespace trov::game {
namespace {

using menu::flow::TheaterEntry;

/// The running career's database and units; nothing without a career.
TheaterCareer running_career() {
    const ZvModeSession* session = zv_mode_session();
    if (!session || !session->mode.data) {
        return {};
    }
    return {session->mode.data.get(), &session->mode.data->units};
}

}  // namespace

void install_replay_theater(std::string save_folder, const Vfs* vfs) {
    const bool has_volume = vfs && vfs->volume();
    const std::string key = has_volume ? vfs->volume()->disc_key() : region_key(Region::ntsc_u);
    const std::string folder = race::replay_dir(save_folder, key);
    menu::flow::TheaterBackend backend;
    // The folder is copied but the Vfs is held by pointer, so it must outlive the installed
    // backend. The career is looked up at each listing, so a career started later is picked up.
    backend.entries = [folder, vfs](int mode) {
        return replay_theater_entries(mode, folder, vfs, running_career());
    };
    backend.remove = [](const TheaterEntry& entry) {
        // An entry that is not deletable stops here, before its path reaches the file call.
        return entry.deletable && race::delete_replay_file(entry.path);
    };
    menu::flow::set_theater_backend(std::move(backend));
}

}  // namespace trov::game
