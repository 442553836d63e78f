#pragma once

#include <array>
#include <cstdint>

#include "core/bytes/bytes.h"
#include "model/scene/scene.h"

// How fast-turning wheels are blurred: the tread picture smeared along the tyre, the rim turned
// through fractions of its turn or swapped for a spinning picture, and the masks that mark a rim
// for the view's spin blur. Pure functions, callable from any thread.

namespace trov::race {

/// The course's constants for the wheels' blur and the brakes' glow.
struct WheelEnv {
    float turn_gain = 0.8f;
    float turn_falloff = -20;
    float glow_gain = 0;  ///< For the brakes' glow.

    /// From the course's environment block; the defaults when it is short or not one.
    static WheelEnv parse(ByteSpan env0);
};

/// A rim's size about its axle (the x axis).
struct RimDisc {
    float radius = 0;
    float x_min = 0;
    float x_max = 0;
};

/// The inner edge of a tyre about its axle.
struct TyreRing {
    float radius = 0;
    float x_min = 0;
    float x_max = 0;
};

/// 0 for a wheel near or behind the eye, up to 3 for one too small for any rim effect. Below 2
/// the brakes and the tread blur show.
int wheel_detail(float focal, float reach, float depth);
/// The faster the wheel crosses the screen, the less it is blurred.
float wheel_blur_turn(float speed, float screen_move, const WheelEnv& env);
bool tread_blur_wanted(std::uint32_t flags, bool outside);
/// Texture shifts of three blurred copies of the tread, each in [0, 1).
std::array<float, 3> tread_blur_shifts(float turn, std::uint32_t repeats, bool flip);
std::array<float, 4> rim_blur_angles(float turn, bool flip);
/// The mip bias that makes a rim picture of that width sample as if it were 64 wide.
float rim_blur_lod(std::uint32_t width);
bool rim_spinning_image(float turn);

RimDisc rim_disc(const scene::Model& rim);
TyreRing tyre_inner_ring(const scene::Model& tyre);
/// A disc over one face of the rim, with a band out to the tyre's inner edge when that edge lies
/// on the face's side.
scene::Model spin_mask_shape(const RimDisc& disc, const TyreRing& ring, bool inner, float lift,
                             int segments);

}  // namespace trov::race
