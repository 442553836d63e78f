#pragma once

#include <condition_variable>
#include <cstdint>
#include <mutex>

namespace trov {

/// A lock that admits threads in the order they asked. A plain mutex would let a loader that
/// reads piece after piece starve the thread that streams music.
class TurnLock {
public:
    void lock() {
        std::unique_lock guard(mutex_);
        const std::uint64_t ticket = next_ticket_++;
        ++waiters_;
        turn_changed_.wait(guard, [&] { return now_serving_ == ticket; });
        --waiters_;
    }

    void unlock() {
        const std::lock_guard guard(mutex_);
        ++now_serving_;
        if (waiters_ != 0) {
            turn_changed_.notify_all();
        }
    }

private:
    std::mutex mutex_;
    std::condition_variable turn_changed_;
    std::uint64_t next_ticket_ = 0;
    std::uint64_t now_serving_ = 0;
    std::uint32_t waiters_ = 0;
};

}  // namespace trov
