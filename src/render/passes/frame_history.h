#pragma once

#include "render/draw/draw_options.h"
#include "render/passes/view_targets.h"

// What a view remembers of earlier pictures. All of it goes when the view's targets do.

namespace trov::render {

/// The kept frame is the previous picture, for trails; the held frame is a kept frame put aside,
/// for dissolves.
class KeptFrames {
public:
    /// Before drawing, while the colour target still holds the previous picture.
    void begin_frame(const Frame& frame, const ViewTargets& targets, const DrawOptions& options);
    /// Makes a pending copy now. Most frames keep a picture that no later one blends, so the copy
    /// waits until it is needed.
    void flush_last(SDL_GPUCommandBuffer* commands, const ViewTargets& targets);

    bool blends(const DrawOptions& options) const;
    void blend(RenderPass& pass, FullViewQuad& quad, const ViewTargets& targets,
               const DrawOptions& options) const;

    void end_frame(const Frame& frame, const ViewTargets& targets, const DrawOptions& options);

private:
    struct Stored {
        Owned<SDL_GPUTexture> texture;
        Size size;
        bool valid = false;
    };

    Stored kept_;
    Stored held_;
    bool keep_pending_ = false;
    bool keep_cycle_ = true;
};

/// The running mean of successive pictures of one size.
class Accumulation {
public:
    /// Averages the colour target in. With `show` the colour target then holds the mean.
    bool add_accumulated(const Frame& frame, const ViewTargets& targets, bool show);
    bool show_accumulated(const Frame& frame, const ViewTargets& targets) const;

    bool holds(Size view) const { return count_ >= 1 && size_ == view; }
    int count() const { return count_; }
    void restart() { count_ = 0; }

private:
    bool ensure_accum(const GpuContext& context, Size target_size);

    Owned<SDL_GPUTexture> target_;
    int count_ = 0;
    Size size_;
};

}  // namespace trov::render
