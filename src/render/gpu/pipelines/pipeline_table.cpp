/*
 * Shares a map of pipelines between callers of `pipeline` and one warm-up thread. Either side
 * marks its key in `building_`, builds with the mutex released, then stores the result and wakes
 * the waiters, so a key is not built by both at once. The warm-up starts no new build while a
 * caller's build is under way. `built_` and `wanted_` outlive the clearing of the map, which is
 * how `restore` knows what to build again after `set_aside`.
 */
#include "render/gpu/pipelines/pipeline_table.h"

#include <SDL3/SDL_timer.h>

#include <algorithm>
#include <utility>

#include "core/log/log.h"
#include "core/sdl/thread_memory.h"

namespace trov::render {
namespace {

double milliseconds_since(Uint64 start_ns) {
    return static_cast<double>(SDL_GetTicksNS() - start_ns) / 1e6;
}

void log_first_use(const PipelineKey& key, double milliseconds) {
    log_message(LogLevel::info,
                "3D pipeline built on first use in %.0f ms: blend %d, cull %d, depth write %d, "
                "lines %d, coverage %d, alpha %d, spin copy %d, spin mask %d, depth only %d, "
                "depth reset %d, fx %d, plain %d, gs filter %d, resample %d, single %d, "
                "clipped %d, depth bias %d, half samples %d",
                milliseconds, static_cast<int>(key.blend), static_cast<int>(key.cull),
                key.depth_write, key.lines, key.coverage, static_cast<int>(key.alpha),
                key.spin_copy, key.spin_mask, key.depth_only, key.depth_reset, key.fx, key.plain,
                key.gs_filter, key.resample, key.single, key.clipped, key.depth_bias,
                key.half_samples);
}

}  // namespace

// The caller must hold `mutex_`. An entry that holds null is a failed build and is still found.
const Owned<SDL_GPUGraphicsPipeline>* PipelineTable::find(const PipelineKey& key) const {
    const auto found = pipelines_.find(key);
    return found == pipelines_.end() ? nullptr : &found->second;
}

// Marks the key as being built, so that nobody else starts it, and builds it without the lock.
Owned<SDL_GPUGraphicsPipeline> PipelineTable::build_unlocked(Lock& lock, const PipelineKey& key) {
    // The lock must be held on entry and is held again on return. The caller has to store the
    // result before letting go of it, or a waiter could see the key as neither being built nor
    // present, and build it again.
    building_.insert(key);
    lock.unlock();
    Owned<SDL_GPUGraphicsPipeline> built = build_(key);
    lock.lock();
    building_.erase(key);
    return built;
}

SDL_GPUGraphicsPipeline* PipelineTable::store(const PipelineKey& key,
                                              Owned<SDL_GPUGraphicsPipeline> built) {
    SDL_GPUGraphicsPipeline* stored =
        pipelines_.try_emplace(key, std::move(built)).first->second.get();
    // A failed build would only fail again.
    if (!stored) {
        // Leaving `wanted_` keeps the key out of a later restore. Its null entry stays in the map,
        // so until the map is cleared it is not tried again.
        std::erase(wanted_, key);
    } else if (std::ranges::find(built_, key) == built_.end()) {
        // After a restore the same keys arrive here again; the search keeps each one once, in the
        // order of first success.
        built_.push_back(key);
    }
    // Serves both kinds of waiter: a caller waiting for this key, and the warm-up waiting for
    // `frame_builds_` to reach zero.
    changed_.notify_all();
    return stored;
}

SDL_GPUGraphicsPipeline* PipelineTable::pipeline(const PipelineKey& key) {
    Lock lock(mutex_);
    // If the warm-up is building this key, waiting for it takes less than starting over; the
    // lookup below then finds the result.
    changed_.wait(lock, [&] { return !building(key); });
    if (const auto* stored = find(key)) {
        return stored->get();
    }
    const Uint64 start = SDL_GetTicksNS();
    // Raised while the lock is still held, so the warm-up sees it before it can pick its next key.
    ++frame_builds_;
    Owned<SDL_GPUGraphicsPipeline> built = build_unlocked(lock, key);
    --frame_builds_;
    SDL_GPUGraphicsPipeline* stored = store(key, std::move(built));
    lock.unlock();
    log_first_use(key, milliseconds_since(start));
    return stored;
}

void PipelineTable::release_pipelines() {
    // The warm-up thread needs the mutex to finish, so it is joined before the mutex is taken.
    stop_warming();
    const std::lock_guard lock(mutex_);
    pipelines_.clear();
}

std::size_t PipelineTable::set_aside() {
    stop_warming();
    const std::lock_guard lock(mutex_);
    // Failed builds count too, as their null entries are in the map.
    const std::size_t dropped = pipelines_.size();
    pipelines_.clear();
    return dropped;
}

void PipelineTable::restore() {
    std::vector<PipelineKey> keys;
    {
        // The lock ends with this block, because `start_warming` takes the same mutex.
        const std::lock_guard lock(mutex_);
        keys = built_;
        // The game's own warm-up may have been cut short by the rest: what it had not built yet
        // follows, so that a race does not build it on first use where the warm-up would have.
        for (const PipelineKey& key : wanted_) {
            if (std::ranges::find(keys, key) == keys.end()) {
                keys.push_back(key);
            }
        }
    }
    if (!keys.empty()) {
        start_warming(std::move(keys));
        // Set after the start, which clears it.
        restoring_ = true;
    }
}

// Blocks until the restored keys are done, but leaves an ordinary warm-up running.
void PipelineTable::finish_restore() {
    if (restoring_ && warm_thread_.joinable()) {
        warm_thread_.join();
    }
    restoring_ = false;
}

void PipelineTable::stop_warming() {
    {
        const std::lock_guard lock(mutex_);
        // Set under the mutex, so the warm-up cannot test the flag, miss the change and then sleep
        // through the wake-up.
        warm_stop_ = true;
    }
    changed_.notify_all();
    if (warm_thread_.joinable()) {
        warm_thread_.join();
    }
}

void PipelineTable::warm(std::vector<PipelineKey> keys) {
    warm_wanted_ = true;
    {
        const std::lock_guard lock(mutex_);
        // Copied, because `keys` is moved away below.
        wanted_ = keys;
    }
    start_warming(std::move(keys));
}

void PipelineTable::start_warming(std::vector<PipelineKey> keys) {
    // Assigning to a std::thread that is still joinable ends the program, so the old one must be
    // joined first.
    stop_warming();
    restoring_ = false;
    {
        const std::lock_guard lock(mutex_);
        warm_stop_ = false;
    }
    warm_thread_ = std::thread([this, keys = std::move(keys)] { warm_all(keys); });
}

// Sleeps with the lock released and returns with it held. False means that the warm-up has to
// stop, even if callers are still building.
bool PipelineTable::wait_for_frames(Lock& lock) {
    changed_.wait(lock, [this] { return warm_stop_ || frame_builds_ == 0; });
    return !warm_stop_;
}

void PipelineTable::warm_all(const std::vector<PipelineKey>& keys) {
    const SdlThreadMemory released_at_exit;
    const Uint64 start = SDL_GetTicksNS();
    int built = 0;
    Lock lock(mutex_);
    for (const PipelineKey& key : keys) {
        if (!wait_for_frames(lock)) {
            return;
        }
        // Checked under the lock just before building, since a caller may have built the key
        // during an earlier wait.
        if (!find(key) && !building(key)) {
            store(key, build_unlocked(lock, key));
            // Counts attempts, so a failed build is included in the logged number.
            ++built;
        }
    }
    lock.unlock();
    log_message(LogLevel::info, "3D pipelines warmed: %d in %.0f ms", built,
                milliseconds_since(start));
}

}  // namespace trov::render
