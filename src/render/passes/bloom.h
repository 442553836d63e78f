#pragma once

#include "render/draw/draw_options.h"
#include "render/passes/resample.h"

namespace trov::render {

/// Gathers the picture's bright parts into a small target and adds them back.
class BloomPass {
public:
    /// False when the options ask for no bloom or its target cannot be made.
    bool prepare(SDL_GPUDevice* device, const DrawOptions& options, Size view);
    void gather(const Frame& frame, const DrawOptions& options, const Picture& scene) const;
    void add(RenderPass& pass, FullViewQuad& quad, const DrawOptions& options) const;

private:
    DofLevel target_;
};

}  // namespace trov::render
