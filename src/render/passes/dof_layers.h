#pragma once

#include <vector>

#include "render/draw/draw_options.h"

// The console's depth of field: five ever more blurred copies of the picture, laid over it at
// the distances where a thin lens blurs that much.

namespace trov::render {

constexpr int kDofLevels = 5;
constexpr int kSharpLevel = -1;

/// The console's frame, in its own pixels.
constexpr int kConsoleWidth = 640;
constexpr int kConsoleHeight = 448;

/// How many console pixels a view of this shape would be wide.
constexpr float console_width(float aspect) {
    return aspect * 480;
}

struct DofLayer {
    int level = kSharpLevel;
    float weight = 1;
    float distance = 0;  ///< It covers what lies beyond this.
};

/// In drawing order, nearest first. `focal_scale` is the projection's vertical scale.
std::vector<DofLayer> dof_layers(const DrawOptions::DepthOfField& dof, float focal_scale,
                                 float near);

Size dof_level_size(int level, float aspect);

/// How wide a level's blur is and how far its filtering shifts it, in console pixels.
struct DofBlur {
    Vec2 sigma;
    Vec2 shift;
};

DofBlur dof_level_blur(int level);

}  // namespace trov::render
