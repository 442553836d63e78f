/*
 * Opens and unpacks a mod archive away from the caller's thread. The first worker leaves the
 * archive and its plan in the job, and the second unpacks from both. Each worker writes its
 * results first and stores the state last, so an owner that sees the final state can read them.
 */
#include "mods/screens/install_job.h"

#include "core/sdl/thread_memory.h"

namespace trov {

InstallJob::~InstallJob() {
    // Quitting in the middle of an unpack should not wait for the rest of the archive.
    progress_.cancel = true;
    if (thread_.joinable()) {
        thread_.join();
    }
}

void InstallJob::read(std::string path, std::string archive_name, std::string mods_dir) {
    thread_ = std::thread(
        [this, path = std::move(path), name = std::move(archive_name), mods = std::move(mods_dir)] {
            const SdlThreadMemory released_at_exit;
            std::string error;
            archive_ = ZipArchive::open(path, &error);
            if (archive_) {
                plan_ = plan_mod_install(*archive_, name, mods, &error);
            }
            error_ = error;
            state_.store(plan_ ? planned : failed);
        });
}

void InstallJob::install(std::string mods_dir, std::string staging_dir) {
    if (thread_.joinable()) {
        // The first worker may still be ending after it stored `planned`, and assigning to a
        // `std::thread` that is still joinable would terminate the program.
        thread_.join();
    }
    state_.store(installing);
    thread_ = std::thread([this, mods = std::move(mods_dir), staging = std::move(staging_dir)] {
        const SdlThreadMemory released_at_exit;
        std::string error;
        const bool ok = install_mod_archive(*archive_, *plan_, mods, staging, &progress_, &error);
        error_ = error;
        state_.store(ok ? installed : failed);
    });
}

double InstallJob::fraction() const {
    const std::uint64_t total = progress_.total.load();
    const std::uint64_t done = progress_.done.load();
    // A total of zero reads as no progress, not as a division by zero.
    return total == 0 ? 0.0 : static_cast<double>(done) / static_cast<double>(total);
}

}  // namespace trov
