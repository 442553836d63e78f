#pragma once

#include "render/passes/frame.h"

namespace trov::render {

/// One full-view draw through the resample program. Positions are texture coordinates.
struct Resample {
    Vec2 uv_scale{1, 1};
    Vec2 uv_offset;
    Float4 bounds{};  ///< Every tap is clamped to this rectangle.
    Vec2 taps{1, 1};
    Vec2 step;
    /// Above 0 a Gaussian of that width in taps, below 0 a tent of that half-width, 0 a box.
    Vec2 sigma;
    float threshold = 0;  ///< Taken off every tap.
    Vec3 gain{1, 1, 1};
    bool additive = false;

    /// One tap, with the picture stretched over the view.
    static Resample whole(const Picture& source);
    /// A box filter that makes one pixel of `reduction` source pixels.
    static Resample box(const Picture& source, Vec2 reduction);
};

/// How the result lands in the target.
struct ResampleOutput {
    float alpha = 1;
    float depth = 1;                 ///< Normalised; 1 passes every depth test.
    SDL_GPUTexture* mask = nullptr;  ///< Only where its red is 0 is anything read or changed.
    bool float_target = false;
};

void encode_resample(RenderPass& pass, FullViewQuad& quad, SDL_GPUTexture* source,
                     const Resample& resample, const ResampleOutput& output = {});

/// A pass of its own that replaces the picture in `target`.
void resample_into(const Frame& frame, const Picture& target, SDL_GPUTexture* source,
                   const Resample& resample);

/// A target of some other size than the view's. It only grows.
class DofLevel {
public:
    /// Sides below 1 count as 1. Logs a failure.
    bool ensure_dof_texture(SDL_GPUDevice* device, Size size);
    Picture picture() const { return {texture_.get(), used_, allocated_}; }

private:
    Owned<SDL_GPUTexture> texture_;
    Size used_{1, 1};
    Size allocated_{1, 1};
};

}  // namespace trov::render
