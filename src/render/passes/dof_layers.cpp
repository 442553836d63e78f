#include "render/passes/dof_layers.h"

#include <algorithm>
#include <cmath>

#include "core/maths/numeric.h"

namespace trov::render {
namespace {

struct ConsoleLevel {
    Size size;
    Vec2 variance;
    Vec2 shift;
};

constexpr ConsoleLevel kConsoleLevels[kDofLevels] = {
    {{320, 224}, {0.25f, 0.25f}, {0.5f, 0.5f}},  {{320, 112}, {1.25f, 1.25f}, {1.5f, 0.5f}},
    {{160, 112}, {2.25f, 5.25f}, {1.5f, 2.5f}},  {{160, 56}, {6.25f, 9.25f}, {3.5f, 2.5f}},
    {{160, 56}, {10.25f, 25.25f}, {5.5f, 6.5f}},
};

constexpr int kFarLayers = 7;

const ConsoleLevel& console_level(int level) {
    return kConsoleLevels[std::clamp(level, 0, kDofLevels - 1)];
}

class ThinLens {
public:
    ThinLens(const DrawOptions::DepthOfField& dof, float focal_scale) : dof_(dof) {
        const float film_height = dof.focal_mm * 0.001f / 1.6664f;
        focal_length_ = focal_scale * film_height * 0.5f;
        line_height_ = film_height / kConsoleHeight;
    }

    /// Where the blur circle is that many lines wide: before the focus, or behind it when the
    /// number is negative. Beyond the hyperfocal distance the result is negative.
    float distance_of(float lines) const {
        const float squared = focal_length_ * focal_length_;
        const float defocus = line_height_ * (dof_.focus - focal_length_) * lines * dof_.f_number;
        return dof_.focus * squared / (squared + defocus);
    }

private:
    const DrawOptions::DepthOfField& dof_;
    float focal_length_;
    float line_height_;
};

}  // namespace

std::vector<DofLayer> dof_layers(const DrawOptions::DepthOfField& dof, float focal_scale,
                                 float near) {
    const ThinLens lens(dof, focal_scale);
    std::vector<DofLayer> layers;
    float start = 0;
    for (const int level : {2, 1, 0}) {
        const float end = lens.distance_of(static_cast<float>(1 << level));
        if (end >= near) {
            layers.push_back({level, 1, start});
            start = end;
        }
    }
    layers.push_back({kSharpLevel, 1, start});

    // Behind the focus each level comes in at half strength first.
    for (int step = 0; step < kFarLayers; ++step) {
        const float distance = lens.distance_of(-std::exp2(static_cast<float>(step) / 2));
        if (distance > dof.far_limit || distance < 0) {
            break;
        }
        layers.push_back({step / 2, step % 2 == 0 ? 0.5f : 1, distance});
    }
    return layers;
}

Size dof_level_size(int level, float aspect) {
    const Size size = console_level(level).size;
    const float width = std::max(aspect, 0.1f) * 0.75f * static_cast<float>(size.width);
    return {std::max(1, saturate_round(width)), size.height};
}

DofBlur dof_level_blur(int level) {
    const ConsoleLevel& console = console_level(level);
    // Stretching a level back over the frame blurs it by a tent of one of its pixels.
    const auto sigma = [](float variance, int frame_side, int level_side) {
        const auto pixel = static_cast<float>(frame_side / level_side);
        return std::sqrt(variance + pixel * pixel / 6);
    };
    return {{sigma(console.variance.x, kConsoleWidth, console.size.width),
             sigma(console.variance.y, kConsoleHeight, console.size.height)},
            console.shift};
}

}  // namespace trov::render
