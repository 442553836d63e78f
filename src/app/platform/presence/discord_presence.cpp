/*
 * Owns the lifetime of a presence worker thread and passes values to and from it through one
 * shared record. `start` makes a fresh record and thread, `stop` asks the worker to quit and joins
 * it, and the other operations lock the record to read or swap a value. A null `shared_` means
 * stopped, and they then return at once without locking.
 */
#include "app/platform/presence/discord_presence.h"

#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <utility>

#include "app/platform/presence/discord_worker.h"

namespace trov::platform {
namespace {

std::int64_t steady_ms() {
    using namespace std::chrono;
    return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

}  // namespace

DiscordPresence::DiscordPresence(Surroundings surroundings)
    : surroundings_(std::move(surroundings)) {
    if (!surroundings_.env) {
        surroundings_.env = [](const char* name) -> const char* { return std::getenv(name); };
    }
    if (!surroundings_.clock) {
        surroundings_.clock = steady_ms;
    }
    if (surroundings_.process_id == 0) {
        surroundings_.process_id = getpid();
    }
}

void DiscordPresence::start(const std::string& app_id) {
    if (running() && app_id == app_id_) {
        return;
    }
    stop();
    if (app_id.empty()) {
        return;
    }
    app_id_ = app_id;
    shared_ = std::make_shared<Shared>();
    shared_->thread = std::thread(discord::run_worker, shared_, app_id_, surroundings_);
}

void DiscordPresence::stop() {
    if (!shared_) {
        return;
    }
    {
        // Set under the mutex so that the worker cannot miss the wake between testing `quit` and
        // starting to wait; released before the join, because the worker needs the mutex to see
        // it.
        const std::lock_guard lock(shared_->mutex);
        shared_->quit = true;
    }
    shared_->wake.notify_all();
    shared_->thread.join();
    shared_.reset();
    app_id_.clear();
}

void DiscordPresence::set(const std::optional<DiscordActivity>& activity) {
    if (!shared_) {
        return;
    }
    const std::lock_guard lock(shared_->mutex);
    if (shared_->activity == activity) {
        return;
    }
    // Replaces an activity not yet sent too, so the worker sends just the latest one.
    shared_->activity = activity;
    shared_->dirty = true;
}

std::optional<std::string> DiscordPresence::take_join() {
    if (!shared_) {
        return std::nullopt;
    }
    const std::lock_guard lock(shared_->mutex);
    // Empties the slot under the same lock, so a secret is handed out once.
    return std::exchange(shared_->join, std::nullopt);
}

bool DiscordPresence::join_waiting() const {
    if (!shared_) {
        return false;
    }
    const std::lock_guard lock(shared_->mutex);
    return shared_->join.has_value();
}

bool DiscordPresence::connected() const {
    if (!shared_) {
        return false;
    }
    const std::lock_guard lock(shared_->mutex);
    return shared_->connected;
}

std::string DiscordPresence::status() const {
    if (!shared_) {
        return "Off";
    }
    const std::lock_guard lock(shared_->mutex);
    return shared_->status;
}

}  // namespace trov::platform
