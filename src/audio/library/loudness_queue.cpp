/*
 * Two queues, one for the disc's songs and one for the player's, feed a single worker thread.
 * `set_disc_songs` and `want` fill them and then call `ensure_measuring`, which starts
 * `measure_loop` if it is not running. The loop takes a job under the mutex, measures it unlocked
 * and stores a result, which the caller collects with `take_results`. The thread ends once both
 * queues are empty or `stop` is called.
 */
#include "audio/library/loudness_queue.h"

#include <SDL3/SDL_thread.h>
#include <SDL3/SDL_timer.h>

#include <utility>

#include "audio/music/music_file.h"
#include "core/log/log.h"

namespace trov::race {
namespace {

using Lock = std::lock_guard<std::mutex>;

constexpr std::size_t kMostRequests = 4;
constexpr std::uint64_t kRacingMs = 1500;
constexpr Uint32 kWaitMs = 200;

// An exception that left the thread's function would end the program, so a song that throws just
// gives no result.
std::optional<Loudness> measure(const LoudnessQueue::Job& job, const std::atomic<bool>& cancel) {
    try {
        const auto stream =
            job.disc_song ? job.disc_song() : open_music_file(job.path, false, &cancel);
        return stream ? measure_loudness(*stream, &cancel) : std::nullopt;
    } catch (const std::exception& error) {
        log_message(LogLevel::warning, "%s not measured: %s",
                    job.disc_song ? "A disc song" : job.path.c_str(), error.what());
        return std::nullopt;
    }
}

}  // namespace

void LoudnessQueue::set_disc_songs(std::vector<SongOpener> openers) {
    // Once `stop` has joined the thread, nothing else touches the queues, so the lines below take
    // no lock.
    stop();
    std::erase_if(results, [](const Measured& m) { return m.job.disc_song != nullptr; });
    disc_queue.clear();
    for (SongOpener& opener : openers) {
        disc_queue.push_back({std::move(opener)});
    }
    ensure_measuring();
}

void LoudnessQueue::want(std::uint64_t id, std::string path) {
    {
        const Lock lock(mutex);
        if (id == measuring_id) {
            return;
        }
        std::erase_if(song_queue, [&](const Job& job) { return job.id == id; });
        song_queue.push_front({.id = id, .path = std::move(path)});
        // Newest first: with 4, 3, 2, 1 waiting, a request for 5 leaves 5, 4, 3, 2.
        song_queue.resize(std::min(song_queue.size(), kMostRequests));
    }
    ensure_measuring();
}

void LoudnessQueue::racing() {
    racing_until = SDL_GetTicks() + kRacingMs;
}

bool LoudnessQueue::raced() const {
    return SDL_GetTicks() < racing_until;
}

void LoudnessQueue::stop() {
    if (thread.joinable()) {
        stopping = true;
        thread.join();
        stopping = false;
    }
}

bool LoudnessQueue::busy() const {
    const Lock lock(mutex);
    return measuring || !disc_queue.empty() || !song_queue.empty();
}

std::vector<LoudnessQueue::Measured> LoudnessQueue::take_results() {
    const Lock lock(mutex);
    return std::exchange(results, {});
}

void LoudnessQueue::ensure_measuring() {
    {
        const Lock lock(mutex);
        if (measuring || (disc_queue.empty() && song_queue.empty())) {
            return;
        }
        measuring = true;
    }
    // A thread whose loop has ended is still joinable, and assigning over it would terminate the
    // program.
    if (thread.joinable()) {
        thread.join();
    }
    thread = std::thread(&LoudnessQueue::measure_loop, this);
}

/// Null while the work has to wait.
std::deque<LoudnessQueue::Job>* LoudnessQueue::ready_queue() {
    if (background) {
        return nullptr;
    }
    if (!song_queue.empty()) {
        return &song_queue;
    }
    return SDL_GetTicks() < racing_until ? nullptr : &disc_queue;
}

void LoudnessQueue::measure_loop() {
    SDL_SetCurrentThreadPriority(SDL_THREAD_PRIORITY_LOW);
    std::unique_lock lock(mutex);
    while (!stopping && !(disc_queue.empty() && song_queue.empty())) {
        std::deque<Job>* queue = ready_queue();
        if (!queue) {
            lock.unlock();
            SDL_Delay(kWaitMs);
            lock.lock();
            continue;
        }
        Job job = std::move(queue->front());
        queue->pop_front();
        measuring_id = job.id;
        lock.unlock();
        const std::optional<Loudness> result = measure(job, stopping);
        lock.lock();
        measuring_id = 0;
        if (stopping) {
            // What was measured up to the stop is dropped, and the song is first in line next
            // time.
            queue->push_front(std::move(job));
        } else {
            results.push_back({std::move(job), result});
        }
    }
    // Still under the lock that saw the queues empty, so a job added later finds `measuring` false
    // and gets a new thread.
    measuring = false;
}

}  // namespace trov::race
