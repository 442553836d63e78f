/*
 * Simulates a drifting cloud of particles and draws them as small hexagonal lenses over the
 * picture. setup scatters the cloud, step moves it, lenses wraps it into a box ahead of the eye
 * and projects it, and add_haze_lenses turns the result into triangles. Positions are relative to
 * the eye, so turning the camera shifts the box while moving it does not. The random generator
 * starts from a fixed seed, so equal parameters give an equal cloud.
 */
#include "race/scene/air/heat_haze.h"

#include <algorithm>
#include <cmath>

#include "core/ee/float.h"
#include "race/scene/air/console_frame.h"

namespace trov::race {
namespace {

constexpr std::uint32_t kMostParticles = 800;

class HazeRandom {
public:
    float between(ee::F low, ee::F high) {
        state_ = state_ * 0x5D588B65 + 1;
        // The low 23 bits become the mantissa of a float from 1 up to just below 2, and taking
        // away 1 leaves 0 to just below 1. Bits 0x400000 give 1.5 and then 0.5, which between -32
        // and 32 is 0.
        const ee::F unit = ee::bits(0x3F800000 | (state_ & 0x7FFFFF)) + ee::kMinusOne;
        return ee::to_host(low + unit * (high + -low));
    }

    float within(ee::F reach) { return between(-reach, reach); }

private:
    std::uint32_t state_ = 0x7F7F7F7F;
};

struct Cloud {
    float reach;
    float height;
    float drift;
    float rise;
};

// Takes five random numbers a particle, from the last particle to the first. The order of the
// calls decides where everything lands, so it must not change. The reach counts to both sides but
// the height is the whole extent: 32 and 8 give -32 to 32 and -4 to 4.
void scatter(std::vector<HeatHaze::Particle>& particles, HazeRandom& random, const Cloud& cloud) {
    const ee::F reach = ee::from_host(cloud.reach);
    const ee::F height = ee::from_host(cloud.height);
    const ee::F drift = ee::from_host(cloud.drift);
    for (auto particle = particles.rbegin(); particle != particles.rend(); ++particle) {
        particle->position.x = random.within(reach);
        particle->position.y = random.between(-height * ee::kHalf, height * ee::kHalf);
        particle->position.z = random.within(reach);
        particle->velocity.x = random.within(drift);
        particle->velocity.y = ee::to_host(ee::from_host(cloud.rise));
        particle->velocity.z = random.within(drift);
    }
}

}  // namespace

void HeatHaze::setup(const SunParams& params) {
    particles.clear();
    if (!params.haze || params.haze_mode == 0) {
        return;
    }
    // haze_mode doubles as the number of particles: 50 gives 50, and 2000 gives 800.
    particles.resize(std::min(static_cast<std::uint32_t>(params.haze_mode), kMostParticles));
    const std::array<float, 6>& values = params.haze_params;
    HazeRandom random;
    // The console first scatters a default cloud. Only its use of the generator remains.
    scatter(particles, random, {32, 8, 0.5f, 0.01f});
    // Overwrites all that the first pass set, but goes on from the generator state it left.
    // Without that pass the cloud would come out differently.
    scatter(particles, random, {values[1], values[2], values[4], values[5]});
    lens_size = values[0];
    box_width = values[1];
    box_height = values[2];
    distance = values[3];
}

// Positions may drift without limit here, because lenses wraps them into the box each time it is
// called.
void HeatHaze::step() {
    for (auto& [position, velocity] : particles) {
        for (int axis = 0; axis < 3; ++axis) {
            position[axis] =
                ee::to_host(ee::from_host(position[axis]) + ee::from_host(velocity[axis]));
        }
    }
}

void HeatHaze::lenses(const render::Mat4& view, const render::Mat4& projection,
                      std::vector<HazeLens>& out, float t) const {
    out.clear();
    const float zoom = projection.m[0];
    // Tested before the division and the square root below; a NaN is turned away too.
    if (!(zoom > 0)) {
        return;
    }
    // The box shrinks as the view narrows: with a zoom of 2 and a box_width of 32 it is 32 wide
    // instead of 64. The lenses meanwhile grow with the root of the zoom, so a zoom of 4 doubles
    // them.
    const float width = 1 / zoom * (box_width * 2);
    const Vec3 box{width, std::min(box_height, width), width};
    const float size = std::sqrt(zoom) * lens_size;
    // The view's third row points backward from the eye, so its negative puts the centre ahead.
    const Vec3 centre = -render::xyz(view.row(2)) * distance;
    // The view's fourth column, its translation, is left out, which keeps the cloud with the eye.
    const render::Mat4 to_clip =
        projection * render::from_columns(view.column(0), view.column(1), view.column(2));

    for (auto particle = particles.rbegin(); particle != particles.rend(); ++particle) {
        // Looks ahead by the fraction t of a step without changing the stored particle, for smooth
        // motion between steps.
        Vec3 at = particle->position + t * particle->velocity;
        for (int axis = 0; axis < 3; ++axis) {
            at[axis] = centre[axis] + haze_wrap(at[axis] - centre[axis], box[axis]);
        }
        const Vec3 clip = to_clip.transform_point(at);
        const float w = render::dot_point(to_clip.row(3), at);
        // w > 0 also guards the divisions below. The test is on the centre, so a lens goes as soon
        // as that leaves the view.
        if (w > 0 && std::fabs(clip.x) <= w && std::fabs(clip.y) <= w && clip.z >= 0 &&
            clip.z <= w) {
            // Maps -1..1 to the console's pixels and turns y downward: 0.5 in both gives x = 1.5 *
            // 320 = 480 and y = 0.5 * 224 = 112.
            out.push_back({(clip.x / w + 1) * (kConsoleFrame.w / 2),
                           (1 - clip.y / w) * (kConsoleFrame.h / 2), size, clip.z / w});
        }
    }
}

// Brings v into half a period on either side of 0, shifted by half a period. With a period of 64,
// 70 leaves 6 and gives -26, while -10 becomes 54 and gives 22. The period must not be 0.
float haze_wrap(float v, float period) {
    const float rest = v - std::trunc(v * (1 / period)) * period;
    return (v < 0 ? rest + period : rest) - period / 2;
}

// Gives six pairs, a corner to draw and then the point to sample for it. For size 10 the side
// corners lie 11.6 from the centre but sample at 9.28, and the upper and lower ones sample at 9
// instead of 10, so the lens magnifies a little.
std::array<Vec2, 12> haze_hexagon(float x, float y, float size) {
    const auto held = [](float value) { return std::max(value, 0.0f); };
    const float e = 0.58f * size;
    const float inner = size * 0.45f * 2;
    // clang-format off
    return {{{x + e, y + size},             {x + e, y + inner},
             {held(x - e), y + size},       {held(x - e), y + inner},
             {x + 2 * e, y},                {x + 1.6f * e, y},
             {held(x - 2 * e), y},          {held(x - 1.6f * e), y},
             {x + e, y - size},             {x + e, held(y - inner)},
             {held(x - e), held(y - size)}, {held(x - e), held(y - inner)}}};
    // clang-format on
}

void add_haze_lenses(render::ScreenBatch& batch, const std::vector<HazeLens>& lenses) {
    batch.rect = kConsoleFrame;
    // A fan of four triangles a lens; the batch joins the lenses into one run.
    constexpr std::uint32_t kFan[] = {0, 1, 2, 1, 2, 3, 2, 3, 4, 3, 4, 5};
    for (const HazeLens& lens : lenses) {
        const std::array<Vec2, 12> points = haze_hexagon(lens.x, lens.y, lens.size);
        std::array<render::ScreenBatch::Vertex, 6> corners;
        // Even points are the drawn corners and odd ones their texture coordinates, which are
        // clamped to stay inside the picture.
        for (std::size_t i = 0; i < points.size(); i += 2) {
            corners[i / 2] = {.x = points[i].x,
                              .y = points[i].y,
                              .u = std::clamp(points[i + 1].x, 0.0f, kConsoleFrame.w),
                              .v = std::clamp(points[i + 1].y, 0.0f, kConsoleFrame.h),
                              .z = lens.depth};
        }
        batch.add(nullptr, corners, kFan, 1, render::BlendMode::alpha);
    }
}

}  // namespace trov::race
