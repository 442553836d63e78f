#pragma once

#include <atomic>
#include <memory>
#include <string>
#include <thread>

namespace trov {

class Vfs;

/// Saves every texture of the open disc once, on a worker thread. The worker writes `message`
/// and `complete` and then sets `done`; the owner reads them after it sees `done`. Destroying
/// the job asks the worker to stop and waits for it.
class TextureJob {
public:
    TextureJob() = default;
    TextureJob(const TextureJob&) = delete;
    TextureJob& operator=(const TextureJob&) = delete;
    ~TextureJob();

    /// The worker keeps `owner`, which keeps `vfs` alive, until it ends.
    void start(const Vfs& vfs, std::shared_ptr<const Vfs> owner, std::string folder);
    void ask_stop() { stop_.store(true); }

    bool done() const { return done_.load(std::memory_order_acquire); }
    bool stopping() const { return stop_.load(); }
    float progress() const { return progress_.load(); }
    const std::string& message() const { return message_; }
    bool complete() const { return complete_; }

private:
    void run(const Vfs& vfs, const std::string& folder);

    std::thread thread_;
    std::atomic<bool> done_ = false;
    std::atomic<bool> stop_ = false;
    std::atomic<float> progress_ = 0;
    std::string message_;
    bool complete_ = false;
};

}  // namespace trov
