#pragma once

#include <span>

#include "render/encode/scene_encoder.h"
#include "render/passes/view_targets.h"

// Spin copies that went to different samples are averaged by the multisample resolve. Those that
// went to different pixels are averaged here, with a small box filter.

namespace trov::render {

bool spin_mask_wanted(const GpuContext& context, std::span<const DrawItem> items);
bool spin_filter_wanted(const GpuContext& context, std::span<const SpinRecord> spin_draws);

/// Draws the `spin_mask` items, black on white and tested against the scene's depth.
bool encode_spin_mask(const Frame& frame, ViewTargets& targets, const SceneView& scene,
                      SceneEncoding& encoding);

/// With `masked`, only the pixels that the mask covers change.
void spin_resolve(const Frame& frame, ViewTargets& targets, SDL_GPUTexture* scene_target,
                  std::span<const SpinRecord> spin_draws, bool masked);

}  // namespace trov::render
