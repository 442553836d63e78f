#pragma once

#include <array>
#include <vector>

#include "race/scene/light/sun_params.h"
#include "render/draw/screen_batch.h"
#include "render/math/matrix.h"

namespace trov::race {

/// A spot of the console's frame that shows what lies behind it a little enlarged.
struct HazeLens {
    float x = 0;
    float y = 0;
    float size = 0;
    float depth = 0;
};

/// Shimmering air: invisible particles that drift in a box which travels with the camera. They
/// move in the console's arithmetic, so every run is the same.
struct HeatHaze {
    struct Particle {
        Vec3 position;  ///< From the camera.
        Vec3 velocity;  ///< Per tick.

        bool operator==(const Particle&) const = default;
    };

    void setup(const SunParams& params);
    /// One simulation tick.
    void step();
    /// Replaces `out` by the particles in view, as they will stand `t` ticks on.
    void lenses(const render::Mat4& view, const render::Mat4& projection,
                std::vector<HazeLens>& out, float t) const;

    std::vector<Particle> particles;
    float lens_size = 0;
    float box_width = 0;
    float box_height = 0;
    float distance = 0;
};

/// `v` modulo `period`, less half a period.
float haze_wrap(float v, float period);

/// The six corners of a lens, each followed by the point of the picture that it shows.
std::array<Vec2, 12> haze_hexagon(float x, float y, float size);

/// Fills the batch that a view draws over a copy of its scene.
void add_haze_lenses(render::ScreenBatch& batch, const std::vector<HazeLens>& lenses);

}  // namespace trov::race
