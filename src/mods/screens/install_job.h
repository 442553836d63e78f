#pragma once

#include <atomic>
#include <memory>
#include <optional>
#include <string>
#include <thread>

#include "disc/archive/mod_install.h"

namespace trov {

/// Reads a mod archive and plans its install on one worker, then unpacks it on a second. The
/// worker publishes each end with `state`; the owner reads the other fields only after it sees
/// `planned`, `installed` or `failed`. Destroying the job cancels an unpack
/// in progress and waits for its worker, which then ends within one piece of an entry.
class InstallJob {
public:
    enum State : int { reading, planned, installing, installed, failed };

    InstallJob() = default;
    InstallJob(const InstallJob&) = delete;
    InstallJob& operator=(const InstallJob&) = delete;
    ~InstallJob();

    void read(std::string path, std::string archive_name, std::string mods_dir);
    /// Only in state `planned`.
    void install(std::string mods_dir, std::string staging_root);

    State current() const { return static_cast<State>(state_.load(std::memory_order_acquire)); }
    const std::optional<ModArchivePlan>& plan() const { return plan_; }
    const std::string& error() const { return error_; }
    /// Written and to write, in bytes.
    double fraction() const;

private:
    std::atomic<int> state_ = reading;
    std::thread thread_;
    std::unique_ptr<ZipArchive> archive_;
    std::optional<ModArchivePlan> plan_;
    ModInstallProgress progress_;
    std::string error_;
};

}  // namespace trov
