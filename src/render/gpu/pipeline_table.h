#pragma once

#include <atomic>
#include <map>
#include <mutex>
#include <thread>
#include <vector>

#include "render/gpu/handles.h"
#include "render/gpu/pipeline_key.h"

namespace trov::render {

class GpuContext;

/// Builds one pipeline for the context's present formats and sample count; null after a warning.
/// Callable from any thread.
Owned<SDL_GPUGraphicsPipeline> create_pipeline(const GpuContext& context, const PipelineKey& key);

/// The context's pipelines, each built once. A failed build is remembered as null.
/// Used from the main thread; it runs a thread of its own to build pipelines ahead of their use.
class PipelineTable {
public:
    explicit PipelineTable(const GpuContext& context) : context_(context) {}
    ~PipelineTable() { stop_warming(); }

    /// Builds and logs a pipeline that is not there yet.
    SDL_GPUGraphicsPipeline* pipeline(const PipelineKey& key);
    /// False when the key was there already.
    bool build_pipeline(const PipelineKey& key);
    void release_pipelines();

    /// Starts, or starts again, building the pipelines that the game is known to use.
    void warm_pipelines();
    void stop_warming();
    bool warm_wanted() const { return warm_wanted_; }

private:
    const Owned<SDL_GPUGraphicsPipeline>* find(const PipelineKey& key);
    SDL_GPUGraphicsPipeline* store(const PipelineKey& key, Owned<SDL_GPUGraphicsPipeline> built);
    void warm(const std::vector<PipelineKey>& keys);

    const GpuContext& context_;
    std::map<PipelineKey, Owned<SDL_GPUGraphicsPipeline>> pipelines_;
    std::mutex pipelines_mutex_;  ///< Never held while a pipeline is being built.
    std::thread warm_thread_;
    std::atomic<bool> warm_stop_ = false;
    bool warm_wanted_ = false;
};

}  // namespace trov::render
