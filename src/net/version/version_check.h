#pragma once

#include <atomic>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <optional>
#include <string>

#include "net/relay/relay_codec.h"
#include "net/wire/game_version.h"

namespace trov::net {

/// Asks the relay server once which versions it announces: the latest release, the oldest that
/// plays online and a download link. The exchange runs on a detached thread; the owner polls
/// `take` on its own thread, and waits only when it asks to with `wait`. Not itself shared
/// between threads.
class VersionCheck {
public:
    struct Result {
        bool ok = false;
        GameVersion latest;
        GameVersion minimum;
        std::string url;  ///< may hold "{asset}"; empty unless an http(s) link of at most 128 bytes
        std::string error;
    };

    VersionCheck() = default;
    ~VersionCheck();
    VersionCheck(const VersionCheck&) = delete;
    VersionCheck& operator=(const VersionCheck&) = delete;

    /// Abandons a check still running and starts a new one.
    void start(const std::string& server, const GameVersion& version, RvPlatform platform,
               int timeout_ms, std::optional<GameTag> tag = std::nullopt);
    bool running() const;
    /// Blocks until the exchange has ended, which its time limit bounds; returns at once when
    /// none was started.
    void wait() const;
    /// The result, once.
    std::optional<Result> take();

    struct State {
        std::mutex mutex;
        std::condition_variable ended;
        bool done = false;
        bool taken = false;
        Result result;
        std::atomic<bool> cancel{false};
    };

private:
    std::shared_ptr<State> state_;
};

}  // namespace trov::net
