#pragma once

#include <array>

#include "core/bytes/bytes.h"
#include "core/maths/vec.h"

namespace trov::render {
struct DrawOptions;
struct ItemLights;
}  // namespace trov::render

namespace trov::race {

/// A course's light and atmosphere, from its environment block. Angles are in degrees. Whatever a
/// missing or short block does not reach keeps the default given here.
struct SunParams {
    struct CourseLight {
        Vec3 dir;
        Vec3 ambient;
        Vec3 diffuse;
        Vec3 specular;
    };

    /// How the sun, or one kind of course lamp, lights the cars.
    struct CarLight {
        static constexpr float kNoCone = 180;

        Vec3 ambient;
        Vec3 diffuse;
        Vec3 specular;
        float spot_power = 0;
        float spot_angle = kNoCone;
        float atten_const = 1;
        float atten_linear = 0;
        float atten_quad = 0;
        Vec3 shadow_color;
        float light_spare = 1;
        float disc_radius = 0;  ///< Of the lamp's image in the cars' reflections.
        std::array<float, 4> disc_color{};
    };

    struct LightScale {
        float shade_level = 1;  ///< What is left of a channel in full shade...
        float floor = 1;        ///< ...and where the road has no light at all.
    };

    static SunParams from_env0(ByteSpan block);

    /// The unit vector towards the sun.
    Vec3 direction() const;
    /// The factors on a car's light where the road has these two shade values.
    Vec3 light_scale(float sunlit, float light) const;
    void day_car_lights(render::DrawOptions& options) const;
    void course_lights(render::ItemLights& lights) const;

    bool sun = false;
    Vec3 glare_color;
    float glare_strength = 0.5f;
    float glare_size = 0;  ///< Half its side, as a slope.
    float disc_size = 0;
    float disc_brightness = 0;
    float elevation = 0;
    float azimuth = 0;
    std::int32_t style = 0;
    float visibility_radius = 0;
    bool valid = false;  ///< A block was read.
    /// How far the course is seen, in metres, 0 for no limit of its own. No field of the blocks
    /// read so far holds one, so a course read from its block has none.
    float far = 0;

    Vec3 fog_color;
    float fog_start = 0;
    float fog_clarity = 1;  ///< One minus the amount of fog.
    Vec3 mirror_fog_color;
    float mirror_fog_start = 0;
    float mirror_fog_clarity = 1;

    bool grade = false;
    Vec3 grade_curve{0.5f, 0.5f, 0.5f};
    float grade_black = 0;
    float grade_white = 1;
    float grade_saturation = 1;

    /// Car light set 0 once more.
    bool light0_on = false;
    Vec3 light_dir{0.3f, 0.85f, 0.35f};
    Vec3 light_ambient{0.3f, 0.3f, 0.3f};
    Vec3 light_diffuse{1, 1, 1};
    Vec3 light_specular{0.7f, 0.7f, 0.7f};
    Vec3 car_ambient;

    bool has_shadow = false;
    Vec3 shadow_color;
    float shadow_strength = 0.5f;
    float shadow_elevation = 0;
    float shadow_azimuth = 0;
    float shadow_length = 1;
    float car_shadow_lit = 1;
    float car_shadow_shaded = 1;
    float shadow_node5_strength = 0;  ///< Of a car's third shadow.

    Vec3 course_light_dir{0, 1, 0};
    std::array<CourseLight, 4> course_lights_{};
    std::uint32_t course_light_mask = 0;
    float pano_scale = 4;
    float pano_offset = 0.25f;

    bool dof = false;
    float dof_f_number = 10;
    float dof_focal_mm = 35;
    float dof_min_focus = 4;
    float dof_far_limit = 1000;

    float env_yaw = 0;
    float env_pitch = 0;
    /// Bit 0 shows billboards: in the two kinds of main view, and in the mirrors.
    std::array<std::int32_t, 3> billboard_views{-1, -1, -1};
    std::array<LightScale, 3> light_scale_pairs{};

    std::array<CarLight, 4> car_lights{};
    std::uint32_t car_light_mask = 0;
    std::array<Vec3, 4> car_light_dirs{};

    bool haze = false;
    std::int32_t haze_mode = 0;  ///< The number of particles.
    /// Lens size, box width, box height, distance, sideways speed, upward speed.
    std::array<float, 6> haze_params{};
    bool vignette = false;
    /// Inner and outer radius, then the inner and the outer RGBA colour.
    std::array<float, 10> vignette_params{};
};

}  // namespace trov::race
