#pragma once

#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

#include "app/platform/presence/discord_activity.h"
#include "app/platform/presence/discord_pipe.h"
#include "platform/windowless.h"

namespace trov::platform {

/// The rich-presence client: a worker thread keeps a connection to the chat application on this
/// computer, publishes the activity it is given and collects friends' join requests. The main
/// thread calls every operation; each only swaps values in the record it shares with the worker,
/// under its mutex, and never waits for the socket, except `stop`, which waits for the worker to
/// end after its current read.
class DiscordPresence {
public:
    /// What the worker reads of the world; tests give their own.
    struct Surroundings {
        EnvLookup env;         ///< for the socket's folders; the process environment if empty
        discord::Clock clock;  ///< milliseconds on a steady clock if empty
        std::int64_t process_id = 0;  ///< this process's if 0
    };

    /// The record shared with the worker; created anew by each `start`. Every field but `thread`
    /// is used only under `mutex`.
    struct Shared {
        std::mutex mutex;
        std::condition_variable wake;  ///< ends the worker's wait between connection attempts
        bool quit = false;
        bool dirty = false;  ///< `activity` is still to be sent
        std::optional<DiscordActivity> activity;
        std::optional<std::string> join;  ///< a join secret not yet taken
        bool connected = false;
        std::string status = "Starting";
        std::thread thread;
    };

    static bool supported() { return true; }

    DiscordPresence() : DiscordPresence(Surroundings{}) {}
    explicit DiscordPresence(Surroundings surroundings);
    ~DiscordPresence() { stop(); }
    DiscordPresence(const DiscordPresence&) = delete;
    DiscordPresence& operator=(const DiscordPresence&) = delete;

    /// Runs a worker for this application id; an empty id leaves the client stopped. A worker of
    /// the same id goes on as it is.
    void start(const std::string& app_id);
    void stop();
    bool running() const { return shared_ != nullptr; }

    /// Marks the activity for sending when it differs from the last one set.
    void set(const std::optional<DiscordActivity>& activity);
    /// The waiting join secret, which is then gone.
    std::optional<std::string> take_join();
    bool join_waiting() const;
    bool connected() const;
    /// One line for the settings: "Off" while not running.
    std::string status() const;

private:
    Surroundings surroundings_;
    std::shared_ptr<Shared> shared_;
    std::string app_id_;
};

}  // namespace trov::platform
