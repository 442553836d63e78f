#pragma once

#include <array>

#include "render/draw/culling.h"
#include "render/passes/dof_layers.h"
#include "render/passes/resample.h"

namespace trov::render {

/// Makes the blurred levels and lays them over the picture. Up to the console's height the levels
/// are the console's own; above it they are Gaussians of the same width at the view's resolution.
class DepthOfFieldPass {
public:
    /// A failure releases every level.
    bool ensure_dof_levels(SDL_GPUDevice* device, float aspect, Size view, bool low);

    /// `target` has the scene's depth loaded.
    void encode_dof(const Frame& frame, const SceneView& scene, const Picture& sharp,
                    const PassTarget& target) const;

private:
    bool ensure_console_levels(SDL_GPUDevice* device);
    bool ensure_gaussian_levels(SDL_GPUDevice* device);
    Vec2 sigma_in_view(int level) const;
    Vec2 reduction(int level) const;

    void halve_levels(const Frame& frame, const Picture& sharp) const;
    void blur_level(const Frame& frame, const Picture& sharp, int level) const;
    Resample layer_source(int level) const;

    std::array<DofLevel, kDofLevels> levels_;
    std::array<DofLevel, 2> scratch_;
    bool console_sizes_ = true;
    float aspect_ = 1;
    Size view_;
};

}  // namespace trov::render
