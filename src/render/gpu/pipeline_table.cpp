/*
 * Keeps one map of finished pipelines that is filled from two sides: on demand through `pipeline`,
 * and ahead of use by a warm-up thread. Both sides look the key up, build with the mutex free and
 * then store, so a slow build does not hold up the other side. The price is that both may build
 * the same key at once, and the store then settles which result is kept. The warm-up thread has to
 * be joined before the map is cleared or another warm-up starts.
 */
#include "render/gpu/pipeline_table.h"

#include <SDL3/SDL_timer.h>

#include <algorithm>

#include "core/log.h"
#include "render/gpu/gpu_context.h"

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

// The pointer stays good after the lock is gone because a std::map does not move its nodes when
// others are inserted; clearing the map ends it. Null means that the key is absent, while a
// pointer to an empty `Owned` means that its build failed.
const Owned<SDL_GPUGraphicsPipeline>* PipelineTable::find(const PipelineKey& key) {
    const std::lock_guard lock(pipelines_mutex_);
    const auto found = pipelines_.find(key);
    return found == pipelines_.end() ? nullptr : &found->second;
}

// When both threads built the same key, the first to arrive here wins.
SDL_GPUGraphicsPipeline* PipelineTable::store(const PipelineKey& key,
                                              Owned<SDL_GPUGraphicsPipeline> built) {
    const std::lock_guard lock(pipelines_mutex_);
    return pipelines_.try_emplace(key, std::move(built)).first->second.get();
}

SDL_GPUGraphicsPipeline* PipelineTable::pipeline(const PipelineKey& key) {
    if (const auto* stored = find(key)) {
        return stored->get();
    }
    const Uint64 start = SDL_GetTicksNS();
    auto built = create_pipeline(context_, key);
    log_first_use(key, milliseconds_since(start));
    return store(key, std::move(built));
}

bool PipelineTable::build_pipeline(const PipelineKey& key) {
    // Tests for presence and not for success, so a key whose build failed counts as there and is
    // not tried again.
    if (find(key)) {
        return false;
    }
    store(key, create_pipeline(context_, key));
    return true;
}

void PipelineTable::release_pipelines() {
    // Joins before locking: the warm-up thread takes the same mutex to find and store, so joining
    // it with the mutex held could deadlock.
    stop_warming();
    const std::lock_guard lock(pipelines_mutex_);
    pipelines_.clear();
}

void PipelineTable::stop_warming() {
    // The flag is read between builds, so the join may last as long as the build in progress.
    warm_stop_.store(true, std::memory_order_release);
    if (warm_thread_.joinable()) {
        warm_thread_.join();
    }
}

void PipelineTable::warm_pipelines() {
    stop_warming();
    warm_wanted_ = true;
    // Lowered only after the old thread has been joined, or that thread could miss the stop and
    // carry on.
    warm_stop_.store(false, std::memory_order_release);

    std::vector<PipelineKey> keys = keys_to_warm(context_.can_draw_half_samples());
    const auto halves = std::ranges::count_if(keys, &PipelineKey::half_samples);
    log_message(LogLevel::info, "3D pipelines to warm: %zu (%zu for the ghost's half samples)",
                keys.size(), static_cast<std::size_t>(halves));
    warm_thread_ = std::thread([this, keys = std::move(keys)] { warm(keys); });
}

void PipelineTable::warm(const std::vector<PipelineKey>& keys) {
    const Uint64 start = SDL_GetTicksNS();
    int built = 0;
    for (const PipelineKey& key : keys) {
        if (warm_stop_.load(std::memory_order_acquire)) {
            return;
        }
        if (!key.spin_copy || context_.can_draw_spin_copies()) {
            // The bool adds 1 for a key built here and 0 for one that was there already.
            built += build_pipeline(key);
        }
    }
    log_message(LogLevel::info, "3D pipelines warmed: %d in %.0f ms", built,
                milliseconds_since(start));
}

}  // namespace trov::render
