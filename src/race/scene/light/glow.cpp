/*
 * Holds the screen arithmetic, the star sprite and the visibility and depth sums that the glows
 * share. Directions are slopes, x and y at unit distance, and the frustum's edges use the same
 * measure: `to_screen` maps slopes to the window and `box_visibility` goes back the other way. The
 * functions keep no state of their own.
 */
#include "race/scene/light/glow.h"

#include <algorithm>
#include <cmath>

#include "core/color/rgba.h"
#include "core/maths/numeric.h"

namespace trov::race {
namespace {

constexpr int kSpriteSide = 128;

// The core fades out at a radius of 0.425 / 1.17, about 0.36. The two fainter streaks, along y and
// along x = y, reach 0.025 to each side, about 1.6 pixels of 128. The strongest part wins; they do
// not add up.
float star_alpha(float x, float y) {
    const auto ramp = [](float value) { return std::max(1 - value, 0.0f); };
    const float r = std::sqrt(x * x + y * y);
    const float core = ramp(1.17f * r / 0.425f);
    const float streak = ramp(40 * std::fabs(x)) * ramp(std::fabs(y));
    const float diagonal = ramp(40 * 0.7071f * std::fabs(x - y)) * ramp(r / 1.2f);
    return std::max(std::max(diagonal, streak) * 0.32941177f, core * core);
}

}  // namespace

Vec2 to_screen(const SDL_FRect& rect, const render::Frustum& frustum, Vec2 slopes) {
    // Slopes grow upwards and window rows downwards, hence top minus y.
    return {rect.x + rect.w * (slopes.x - frustum.left) / (frustum.right - frustum.left),
            rect.y + rect.h * (frustum.top - slopes.y) / (frustum.top - frustum.bottom)};
}

float to_pixels(const SDL_FRect& rect, const render::Frustum& frustum, float slope) {
    // With edges at 0.5 and -0.5 on 448 rows, a slope of 0.1 is 44.8 pixels.
    return slope * rect.h / (frustum.top - frustum.bottom);
}

bool lies_outside(const SDL_FRect& rect, Vec2 centre, float reach) {
    return centre.x + reach < rect.x || centre.x - reach > rect.x + rect.w ||
           centre.y + reach < rect.y || centre.y - reach > rect.y + rect.h;
}

Vec3 whole_bytes(Vec3 colour) {
    for (int c = 0; c < 3; ++c) {
        colour[c] = saturate_cast<std::uint8_t>(colour[c] * 255) / 255.0f;
    }
    return colour;
}

void make_sprite(render::SpriteTexture& sprite, SDL_Renderer* renderer,
                 render::GpuContext* context) {
    const auto from_centre = [](int i) { return 2 * (i + 0.5f) / kSpriteSide - 1; };
    std::vector<std::uint32_t> pixels;
    for (int row = 0; row < kSpriteSide; ++row) {
        for (int column = 0; column < kSpriteSide; ++column) {
            const float alpha = star_alpha(from_centre(column), from_centre(row));
            pixels.push_back(with_alpha(kRgbMask, saturate_cast<std::uint8_t>(alpha * 255)));
        }
    }
    sprite.create(renderer, context, kSpriteSide, kSpriteSide, pixels.data());
}

void add_sprite(render::ScreenBatch& batch, const render::SpriteTexture& sprite, float x, float y,
                float half_width, float half_height, Vec3 colour) {
    batch.add_rect(&sprite, {x - half_width, y - half_height, 2 * half_width, 2 * half_height},
                   {colour.x, colour.y, colour.z, 1});
}

float box_visibility(float x, float y, float distance, const SDL_FRect& rect,
                     const render::Frustum& frustum, const render::Mat4& view, Vec3 eye,
                     const BlockedTest& blocked) {
    // Tested a little short of the light, so that its own housing does not hide it.
    const float depth = distance - 0.2f;
    if (depth <= 0) {
        return 1;
    }
    // Scales with the view's height, so the grid covers the same share of any view: 3.33 pixels on
    // 448 rows, 10 on 1344.
    const float step = rect.h * 3.3333333f / 448;
    // The transpose undoes the view's rotation only while the view has no scale.
    const render::Mat4 to_world = render::transpose(view);
    int clear = 0;
    for (int j = -1; j <= 1; ++j) {
        for (int i = -1; i <= 1; ++i) {
            const Vec3 slopes{mix(frustum.left, frustum.right, (x + i * step - rect.x) / rect.w),
                              mix(frustum.top, frustum.bottom, (y + j * step - rect.y) / rect.h),
                              -1};
            clear += blocked(eye, eye + to_world.transform_direction(slopes * depth)) ? 0 : 1;
        }
    }
    // Four clear points of nine give 0.89 and five give 1, so a light that is barely half covered
    // is not dimmed.
    return std::min(2.0f * clear / 9, 1.0f);
}

float distance_fall_off(const std::array<float, 3>& attenuation, float distance) {
    const auto [constant, linear, quadratic] = attenuation;
    const float d = distance;
    return 1 / (constant + linear * d + quadratic * d * d);
}

float halo_depth(const render::Mat4& projection, float distance) {
    const scene::Matrix& p = projection.m;
    // `distance` is both the negated view z and the divisor. With p[10] at 0 and p[14] at 0.5, a
    // distance of 2 gives 0.25, while 0.25 gives 2, which is clamped to 1.
    return std::clamp((p[14] - p[10] * distance) / distance, 0.0f, 1.0f);
}

}  // namespace trov::race
