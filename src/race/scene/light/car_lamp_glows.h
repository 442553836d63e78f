#pragma once

#include <array>
#include <vector>

#include "model/car/lamps/car_lamps.h"
#include "race/scene/light/flare.h"
#include "race/scene/light/glow.h"

namespace trov::race {

/// The course's settings for the glows of the cars' lamps.
struct CarGlowParams {
    Vec3 color;
    float intensity = 0;
    float glow_size = 0;
    float halo_size = 0;
    float halo_strength = 0;
    std::array<float, 3> attenuation{};  ///< Constant, linear and quadratic in the distance.
    float far = 0;
};

/// The glows at the cars' head lamps, the halos at their tail lamps and the glows of their brake
/// lamps, on courses that ask for them. Main thread only; it goes before its renderer and context.
class CarLampGlows {
public:
    struct Car {
        const CarLampSet* lamps = nullptr;  ///< Null skips the car.
        render::Mat4 pose;                  ///< From the car's frame to the world.
        float brake_level = 0;
        bool brake_on = false;
    };

    /// From the course's environment block and "race/flare.bin", which may be empty. `context` may
    /// be null. Throws FormatError for a damaged flare file.
    void load(SDL_Renderer* renderer, render::GpuContext* context, ByteSpan env0,
              ByteSpan flare_file);

    /// With a `projection`, halos are hidden by the view's depth instead of by `blocked`.
    void add(render::ScreenBatch& batch, const SDL_FRect& rect, const render::Mat4& view, Vec3 eye,
             const render::Frustum& frustum, const std::vector<Car>& cars,
             const BlockedTest& blocked, const render::Mat4* projection) const;
    /// The same straight through the 2D renderer.
    void draw(SDL_Renderer* renderer, const SDL_FRect& rect, const render::Mat4& view, Vec3 eye,
              const render::Frustum& frustum, const std::vector<Car>& cars,
              const BlockedTest& blocked) const;

    /// The most that `add` puts in a batch: as many lamps as a view shows, each with its glow and
    /// halo.
    render::ScreenBatch::Room most_room() const;

    /// The axes of a bar lamp's halo on the screen: its long axis (ax, ay) in view space, its
    /// sizes along and across it, and the halo's size.
    static std::array<float, 4> bar_halo(float ax, float ay, float a, float b, float k);

    bool enabled = false;
    CarGlowParams params;
    Flare flare;
    render::SpriteTexture sprite;  ///< Made only when there is no flare.

private:
    struct Shown;

    void add_lamp(const GlowView& view, const Car& car, const CarLampRecord& lamp,
                  bool flare_allowed, float strength, int& count) const;
    void add_glow(const GlowView& view, const Shown& shown, const CarLampRecord& lamp,
                  float strength) const;
    void add_halo(const GlowView& view, const Shown& shown, const Car& car,
                  const CarLampRecord& lamp) const;
};

}  // namespace trov::race
