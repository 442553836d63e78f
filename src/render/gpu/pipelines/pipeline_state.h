#pragma once

#include "render/gpu/device/handles.h"
#include "render/gpu/pipelines/pipeline_key.h"

namespace trov::render {

class GpuContext;

/// Builds one pipeline for the context's present formats and sample count; null after a warning.
/// Callable from any thread.
Owned<SDL_GPUGraphicsPipeline> create_pipeline(const GpuContext& context, const PipelineKey& key);

}  // namespace trov::render
