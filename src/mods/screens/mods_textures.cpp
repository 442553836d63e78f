// Saving the disc's textures and adding PCSX2 texture packs from the mods screen.

#include "app/app.h"
#include "app/platform/folders.h"
#include "disc/disc.h"
#include "disc/vfs.h"
#include "model/texture/dump/dump.h"
#include "model/texture/dump/pcsx2_registration.h"
#include "mods/screens/mods_screen.h"

namespace trov {

// The question's text, the job and the folder opened at the end all ask here, so they name the
// same place. Without a disc the serial is empty.
std::string ModsScreen::dump_dir(const App& app) const {
    const std::string serial = app.disc ? app.disc->info().serial : std::string();
    return app.data_dir + texture_pack::dump_folder(serial);
}

void ModsScreen::ask_save_textures(App& app) {
    if (!app.vfs || texture_job_ || install_job_) {
        return;
    }
    // The answer is an index into the button list, 0 for Cancel and 1 for Save, and arrives in a
    // later frame.
    question_.ask("Save every texture?", {"Cancel", "Save"}, 1, [this, &app](int answer) {
        if (answer == 1) {
            start_texture_job(app, dump_dir(app));
        }
    });
    question_.explain(
        {"The disc's textures are saved as PNG pictures, each once, named so that a "
         "texture pack can replace them: about 400 MB, a minute or two.",
         "Folder: " + dump_dir(app)});
}

// Needs an open disc, as app.vfs is dereferenced. The old status is cleared so that it does not
// pass for the new job's result.
void ModsScreen::start_texture_job(App& app, const std::string& folder) {
    status_.clear();
    status_error_ = false;
    texture_job_.reset();
    texture_job_ = std::make_unique<TextureJob>();
    texture_job_->start(*app.vfs, app.vfs, folder);
}

void ModsScreen::take_texture_job(App& app) {
    if (!texture_job_ || !texture_job_->done()) {
        return;
    }
    // Taking the job out frees the page for input at once, while the local keeps it alive until
    // its message and flags are read.
    const std::unique_ptr<TextureJob> job = std::move(texture_job_);
    status_ = job->message();
    // A job the player stopped is incomplete but not an error, so its message is not marked as
    // one.
    status_error_ = !job->complete() && !job->stopping();
    if (job->complete() && !dump_by_switch_) {
        platform::open_user_folder(dump_dir(app), app.data_dir);
    }
}

void ModsScreen::ask_add_pack(App& app) {
    if (!app.vfs || texture_job_ || install_job_ || folder_pick_pending_) {
        return;
    }
    question_.ask("Add a PCSX2 texture pack?", {"Cancel", "Pick folder"}, 1,
                  [this, &app](int answer) {
                      if (answer == 1) {
                          pick_pack_folder(app);
                      }
                  });
    question_.explain({"Choose the pack folder. The game loads replacements from that folder.",
                       "Keep the folder available while the mod is enabled."});
}

void ModsScreen::pick_pack_folder(App& app) {
    // The flag stays set while the system's picker is open. It keeps ask_add_pack from starting
    // another and tells take_folder_pick to poll.
    folder_pick_pending_ = platform::start_folder_pick(app.window, "", platform::FolderUse::other);
    if (!folder_pick_pending_) {
        status_ = "Could not show the folder picker.";
        status_error_ = true;
    }
}

void ModsScreen::take_folder_pick(App& app) {
    if (!folder_pick_pending_) {
        return;
    }
    const std::optional<platform::FolderPick> answer = platform::take_folder_pick();
    // No value means the player has not answered yet, so the next frame asks again.
    if (!answer) {
        return;
    }
    folder_pick_pending_ = false;
    using Status = platform::FolderPick::Status;
    if (answer->status == Status::chosen) {
        // The disc is checked again because it may have closed while the picker was open, and
        // register_pack dereferences app.vfs.
        if (app.vfs) {
            register_pack(app, answer->path);
        }
    } else if (answer->status != Status::cancelled) {
        status_ = "Could not keep access to the selected folder.";
        status_error_ = true;
    }
}

// An empty id signals failure, with the reason in error; the settings are then left alone.
void ModsScreen::register_pack(App& app, const std::string& folder) {
    const std::string serial =
        app.disc ? texture_pack::pcsx2_serial(app.disc->info().serial) : std::string();
    std::string error;
    const std::string id = texture_pack::register_pcsx2_pack(app.mods_dir(), folder, serial, error);
    if (id.empty()) {
        status_ = error;
        status_error_ = true;
        return;
    }
    // The switch is stored before the rescan, so the list is rebuilt with the pack's setting in
    // place.
    app.config.set_on(app.vfs->mods_section(), id, true);
    app.save_config();
    rescan(app);
    // The rescan restores the earlier selection, so the new pack has to be selected after it.
    select_id(id);
    status_ = "Texture pack added.";
    status_error_ = false;
}

}  // namespace trov
