#pragma once

#include <condition_variable>
#include <functional>
#include <map>
#include <mutex>
#include <set>
#include <thread>
#include <vector>

#include "render/gpu/device/handles.h"
#include "render/gpu/pipelines/pipeline_key.h"

namespace trov::render {

/// Builds one pipeline; null after a warning. Called from the main thread and the warm-up thread.
using PipelineBuilder = std::function<Owned<SDL_GPUGraphicsPipeline>(const PipelineKey&)>;

/// Pipelines by key, each built once. A failed build is remembered as null.
///
/// A thread of its own can build a list of pipelines ahead of their use. A frame never waits
/// behind that list: a pipeline nobody is building yet, the frame builds itself at once, and the
/// warm-up skips it; one that the warm-up is building already, the frame waits for, and for
/// nothing else. While a frame builds, the warm-up starts no other build, so a driver that builds
/// one pipeline at a time cannot keep a frame waiting for more than the build in hand.
///
/// A table can also set its pipelines aside while nothing draws in 3D: it lets go of them, and
/// `restore` builds again on the warm-up thread, by the same rules, every one that it had built.
///
/// `pipeline`, `warm`, `stop_warming`, `release_pipelines`, `set_aside` and `restore` are for the
/// main thread.
class PipelineTable {
public:
    explicit PipelineTable(PipelineBuilder build) : build_(std::move(build)) {}
    ~PipelineTable() { stop_warming(); }
    PipelineTable(const PipelineTable&) = delete;
    PipelineTable& operator=(const PipelineTable&) = delete;

    /// Builds and logs a pipeline that is not there yet.
    SDL_GPUGraphicsPipeline* pipeline(const PipelineKey& key);
    /// Drops every pipeline, after stopping the warm-up.
    void release_pipelines();
    /// Drops every pipeline, after stopping the warm-up, as `release_pipelines` does; returns how
    /// many it dropped.
    std::size_t set_aside();
    /// Starts building every pipeline built before, in the order of their first builds, as the
    /// warm-up does: those set aside and any a warm-up stopped by `set_aside` had not yet rebuilt;
    /// then those of the game's own warm-up list that were never built.
    void restore();
    /// Returns once the warm-up of a `restore` has built its whole list; at once when no restore
    /// is under way, or when the warm-up is the game's own.
    void finish_restore();

    /// Starts, or starts again, building these pipelines in this order on a thread of its own.
    void warm(std::vector<PipelineKey> keys);
    /// Returns once the build in hand, if any, has ended; the rest of the list is left unbuilt.
    void stop_warming();
    /// Whether `warm` was called: a table rebuilt for other settings warms again.
    bool warm_wanted() const { return warm_wanted_; }

private:
    using Lock = std::unique_lock<std::mutex>;

    /// Null when the key has no pipeline yet, which may be because someone is building it.
    const Owned<SDL_GPUGraphicsPipeline>* find(const PipelineKey& key) const;
    bool building(const PipelineKey& key) const { return building_.contains(key); }
    Owned<SDL_GPUGraphicsPipeline> build_unlocked(Lock& lock, const PipelineKey& key);
    SDL_GPUGraphicsPipeline* store(const PipelineKey& key, Owned<SDL_GPUGraphicsPipeline> built);
    void start_warming(std::vector<PipelineKey> keys);
    void warm_all(const std::vector<PipelineKey>& keys);
    /// False when the warm-up is to stop.
    bool wait_for_frames(Lock& lock);

    PipelineBuilder build_;
    std::map<PipelineKey, Owned<SDL_GPUGraphicsPipeline>> pipelines_;
    std::set<PipelineKey> building_;
    int frame_builds_ = 0;  ///< Builds in hand on the main thread.
    bool warm_stop_ = false;
    mutable std::mutex mutex_;  ///< Guards the above; never held while a pipeline is built.
    std::condition_variable changed_;

    std::thread warm_thread_;
    bool warm_wanted_ = false;
    bool restoring_ = false;           ///< The warm-up thread, if any, is a restore's.
    std::vector<PipelineKey> built_;   ///< Every key built, failures aside, in order; guarded.
    std::vector<PipelineKey> wanted_;  ///< The game's own warm-up list, failures aside; guarded.
};

}  // namespace trov::render
