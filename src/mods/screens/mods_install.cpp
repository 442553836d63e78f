// Installing a mod archive from the mods screen.

#include "app/app.h"
#include "app/platform/folders.h"
#include "core/log/log.h"
#include "core/text/strings.h"
#include "disc/vfs.h"
#include "mods/screens/mods_screen.h"

namespace trov {
namespace {

std::string with_version(const std::string& name, const std::string& version) {
    return version.empty() ? name : name + " v" + version;
}

// One line for each mod that would overwrite an installed one. An empty result is what lets
// `follow_install` go ahead without asking.
std::vector<std::string> replace_lines(const ModArchivePlan& plan) {
    std::vector<std::string> lines;
    for (const ArchiveMod& mod : plan.mods) {
        if (!mod.replaces) {
            continue;
        }
        const std::string installed = with_version(
            mod.installed_name.empty() ? mod.folder : mod.installed_name, mod.installed_version);
        std::string archive_copy = "a copy without a version";
        // Equality is tested first, so two copies that both lack a version read "the same
        // version". The text about a missing version is left for an archive copy without one that
        // meets an installed copy with one.
        if (mod.version == mod.installed_version) {
            archive_copy = "the same version";
        } else if (!mod.version.empty()) {
            archive_copy = "v" + mod.version;
        }
        lines.push_back(installed + " is installed; the archive has " + archive_copy + ".");
    }
    return lines;
}

std::string installed_text(const ModArchivePlan& plan) {
    if (plan.mods.size() == 1) {
        const ArchiveMod& mod = plan.mods.front();
        return (mod.replaces ? "Updated " : "Installed ") + with_version(mod.name, mod.version) +
               ".";
    }
    std::vector<std::string> names;
    for (const ArchiveMod& mod : plan.mods) {
        names.push_back(mod.name);
    }
    return "Installed " + std::to_string(plan.mods.size()) + " mods: " + join(names, ", ") + ".";
}

}  // namespace

void ModsScreen::begin_install(App& app, const std::string& path) {
    archive_name_ = platform::picked_file_name(path);
    status_.clear();
    status_error_ = false;
    // The old job goes before the new one is made: its destructor cancels and joins its worker, so
    // two jobs do not run side by side.
    install_job_.reset();
    install_job_ = std::make_unique<InstallJob>();
    install_job_->read(path, archive_name_, app.mods_dir());
}

// Moves the install on by one step according to the job's state. A job must exist. The state stays
// `planned` while the question is open, so the next call has to wait for the answer.
void ModsScreen::follow_install(App& app) {
    switch (install_job_->current()) {
    case InstallJob::planned: {
        const ModArchivePlan& plan = *install_job_->plan();
        std::vector<std::string> lines = replace_lines(plan);
        if (lines.empty()) {
            // `install` sets the state to `installing` before it returns, so the next call does
            // not start it a second time.
            install_job_->install(app.mods_dir(), app.mod_staging_dir());
            return;
        }
        lines.push_back("Replacing deletes the installed copy, with any changes made to it.");
        const std::string title = plan.mods.size() == 1 ? "Replace " + plan.mods[0].name + "?"
                                                        : "Replace installed mods?";
        // It opens on Replace, as the player has just asked for the archive.
        question_.ask(title, {"Cancel", "Replace"}, 1, [this, &app](int answer) {
            // 1 is the place of "Replace" in the list of answers. Any other answer drops the job,
            // and the opened archive with it.
            if (answer == 1) {
                install_job_->install(app.mods_dir(), app.mod_staging_dir());
            } else {
                install_job_.reset();
            }
        });
        question_.explain(std::move(lines));
        return;
    }
    case InstallJob::installed:
        installed(app);
        return;
    case InstallJob::failed:
        // The error text belongs to the job, so it is copied into the status before the job is
        // reset.
        status_ = "Could not install " + archive_name_ + ": " + install_job_->error();
        status_error_ = true;
        log_message(LogLevel::warning, "Mods: %s", status_.c_str());
        install_job_.reset();
        return;
    default:
        return;
    }
}

void ModsScreen::installed(App& app) {
    // The plan lives inside the job, so the job is reset only at the end, after the status text
    // has been made from it.
    const ModArchivePlan& plan = *install_job_->plan();
    // The mods are switched on and the settings saved before the rescan, and the list is fetched
    // after it, so that the first installed mod can be selected in the new list.
    for (const ArchiveMod& mod : plan.mods) {
        app.config.set_on("mods", mod.folder, true);
    }
    app.save_config();
    app.rescan_mods();
    details_loaded_ = false;
    mods_ = app.vfs ? app.vfs->mods() : std::vector<ModInfo>();
    if (!plan.mods.empty()) {
        select_id(plan.mods.front().folder);
    }
    status_ = installed_text(plan);
    status_error_ = false;
    install_job_.reset();
}

}  // namespace trov
