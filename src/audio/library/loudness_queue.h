#pragma once

#include <atomic>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "audio/music/loudness.h"

namespace trov::race {

/// Opens one of the disc's songs. It is called on the measuring thread.
using SongOpener = std::function<std::unique_ptr<MusicStream>()>;

/// Measures songs one at a time on a low-priority thread that exists only while there is work.
/// Call it from one thread.
class LoudnessQueue {
public:
    struct Job {
        /// Set for a song of the disc; the player's have an id and a path.
        SongOpener disc_song{};
        std::uint64_t id = 0;
        std::string path{};
    };
    struct Measured {
        Job job;
        std::optional<Loudness> result;
    };

    ~LoudnessQueue() { stop(); }

    /// Replaces the disc songs that wait, and drops the results of the former ones.
    void set_disc_songs(std::vector<SongOpener> openers);
    /// Puts one of the player's songs first. Only the latest few requests are remembered.
    void want(std::uint64_t id, std::string path);
    /// Holds the disc's songs back for the next moments.
    void racing();
    /// A race has held the disc's songs back within those moments.
    bool raced() const;
    /// Ends the thread; the song it was at goes back into its queue.
    void stop();

    bool busy() const;
    std::vector<Measured> take_results();

    /// Nothing is measured while it is set.
    std::atomic<bool> background = false;

private:
    void ensure_measuring();
    void measure_loop();
    std::deque<Job>* ready_queue();

    std::thread thread;
    std::atomic<bool> stopping = false;
    /// In SDL ticks.
    std::atomic<std::uint64_t> racing_until = 0;

    /// Guards the rest. It is never held while a song is opened or read.
    mutable std::mutex mutex;
    bool measuring = false;
    std::deque<Job> disc_queue;
    std::deque<Job> song_queue;
    std::uint64_t measuring_id = 0;
    std::vector<Measured> results;
};

}  // namespace trov::race
