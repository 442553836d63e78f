/*
 * Decodes a course's environment block into `SunParams` and derives light settings for drawing
 * from it. `from_env0` first checks the block against the shortest accepted length, which lets the
 * flag, picture, sun and car light readers use fixed offsets without checks of their own. Groups
 * further on are read only when the block reaches their end, and otherwise keep their defaults.
 * The remaining methods change nothing in the parameters: they compute the sun's direction and the
 * light factors, or fill in the caller's lights.
 */
#include "race/scene/light/sun_params.h"

#include <cmath>

#include "core/maths/numeric.h"
#include "model/course/env0.h"
#include "render/draw/draw_item.h"
#include "render/draw/draw_options.h"

namespace trov::race {
namespace {

namespace flag = course::env0_flag;

// The end of the last field that `read_sun` takes, at 0x9E8 and four bytes long. A new
// unconditional read beyond it needs a larger minimum or a check.
constexpr std::size_t kShortestBlock = 0x9EC;
// Shorter vectors count as no direction, since normalizing them would divide by next to nothing.
constexpr float kNoDirection = 1e-6f;

Vec3 read_vec3(ByteSpan block, std::size_t offset) {
    return read_le<Vec3>(block, offset);
}

void read_flags(SunParams& p, ByteSpan block) {
    const std::uint32_t flags = read_u32(block, course::kEnv0FlagsOffset);
    p.sun = flags & flag::sun;
    p.grade = flags & flag::grade;
    p.dof = flags & flag::depth_of_field;
    p.haze = flags & flag::haze;
    p.vignette = flags & flag::vignette;
    // Left unshifted, because `day_car_lights` tests bit i for set i.
    p.car_light_mask = flags & flag::car_lights;
    p.light0_on = flags & 1;
    // The shift binds tighter than the mask, so this keeps four bits, moved down so that bit k
    // belongs to course light k.
    p.course_light_mask = flags >> flag::course_lights_shift & 15;
}

void read_picture_settings(SunParams& p, ByteSpan block) {
    p.dof_far_limit = read_f32(block, 0x020);
    p.env_yaw = read_f32(block, 0x028);
    p.env_pitch = read_f32(block, 0x048);
    p.fog_color = read_vec3(block, 0x060);
    p.fog_start = read_f32(block, 0x070);
    p.fog_clarity = read_f32(block, 0x074);
    p.haze_mode = read_s32(block, 0x0B0);
    p.haze_params = read_le<std::array<float, 6>>(block, 0x0B4);
    p.dof_f_number = read_f32(block, 0x930);
    p.dof_focal_mm = read_f32(block, 0x934);
    p.dof_min_focus = read_f32(block, 0x938);
    p.vignette_params = read_le<std::array<float, 10>>(block, 0x950);
    p.grade_curve = read_vec3(block, 0x980);
    p.grade_black = read_f32(block, 0x98C);
    p.grade_white = read_f32(block, 0x990);
    p.grade_saturation = read_f32(block, 0x994);
}

void read_sun(SunParams& p, ByteSpan block) {
    p.glare_color = read_vec3(block, 0x9C0);
    p.glare_strength = read_f32(block, 0x9CC);
    p.glare_size = read_f32(block, 0x9D0);
    p.disc_size = read_f32(block, 0x9D4);
    p.disc_brightness = read_f32(block, 0x9D8);
    p.elevation = read_f32(block, 0x9DC);
    p.azimuth = read_f32(block, 0x9E0);
    p.style = read_s32(block, 0x9E4);
    p.visibility_radius = read_f32(block, 0x9E8);
}

void read_car_lights(SunParams& p, ByteSpan block) {
    for (std::size_t i = 0; i < p.car_lights.size(); ++i) {
        // The sets lie 128 bytes apart, and the last field of one, the disc colour at 0x70, ends
        // exactly at its border.
        const ByteSpan record = slice(block, 0x0D0 + 128 * i, 128);
        p.car_light_dirs[i] = read_vec3(record, 0x00);
        p.car_lights[i] = {.ambient = read_vec3(record, 0x10),
                           .diffuse = read_vec3(record, 0x20),
                           .specular = read_vec3(record, 0x30),
                           .spot_power = read_f32(record, 0x4C),
                           .spot_angle = read_f32(record, 0x50),
                           .atten_const = read_f32(record, 0x54),
                           .atten_linear = read_f32(record, 0x58),
                           .atten_quad = read_f32(record, 0x5C),
                           .shadow_color = read_vec3(record, 0x60),
                           .light_spare = read_f32(record, 0x6C),
                           .disc_radius = read_f32(record, 0x40),
                           .disc_color = read_le<std::array<float, 4>>(record, 0x70)};
    }
    // The first set is also kept under names of its own, whether or not its bit in the mask is on.
    p.light_dir = p.car_light_dirs[0];
    p.light_ambient = p.car_lights[0].ambient;
    p.light_diffuse = p.car_lights[0].diffuse;
    p.light_specular = p.car_lights[0].specular;
}

void read_shadows(SunParams& p, ByteSpan block) {
    p.has_shadow = true;
    // This one lies in the part that every accepted block has, yet it is set only together with
    // the later shadow fields.
    p.shadow_node5_strength = read_f32(block, 0x058);
    p.shadow_color = read_vec3(block, 0xA60);
    p.shadow_strength = read_f32(block, 0xA6C);
    p.shadow_elevation = read_f32(block, 0xA70);
    p.shadow_azimuth = read_f32(block, 0xA74);
    p.shadow_length = read_f32(block, 0xA78);
    p.car_shadow_lit = read_f32(block, 0xAB0);
    p.car_shadow_shaded = read_f32(block, 0xAB8);
}

// Lights are checked one by one, so a block that ends inside the table still gives the complete
// ones before that. The first needs 0xAD0 + 64 = 0xB10 bytes, the second 0xB60.
void read_course_lights(SunParams& p, ByteSpan block) {
    constexpr std::size_t kFirst = 0xAD0;
    // The lone direction shares its bytes with the first light and needs only 12 of them, so it
    // can be present when that light is not.
    if (fits(block, kFirst, sizeof(Vec3))) {
        p.course_light_dir = read_vec3(block, kFirst);
    }
    for (std::size_t k = 0; k < p.course_lights_.size(); ++k) {
        const std::size_t at = kFirst + 80 * k;
        if (fits(block, at, 64)) {
            p.course_lights_[k] = {read_vec3(block, at), read_vec3(block, at + 16),
                                   read_vec3(block, at + 32), read_vec3(block, at + 48)};
        }
    }
}

/// Later versions of the block only ever grew at the end.
void read_optional_groups(SunParams& p, ByteSpan block) {
    // Each length tested in this function is the end of the last field its group reads, here 0xAA4
    // + 4. Raise it along with any field added to the group.
    if (block.size() >= 0xAA8) {
        p.mirror_fog_color = read_vec3(block, 0xA90);
        p.mirror_fog_start = read_f32(block, 0xAA0);
        p.mirror_fog_clarity = read_f32(block, 0xAA4);
    }
    if (block.size() >= 0xABC) {
        read_shadows(p, block);
    }
    if (block.size() >= 0xAD0) {
        // One pair for each colour channel, level before floor, as `light_scale` unpacks them.
        // They are not in file order: the second pair sits between the car shadow values that
        // `read_shadows` takes. A block of 0xAC0 bytes therefore has shadows but no pairs.
        p.light_scale_pairs = {{{read_f32(block, 0xAC8), read_f32(block, 0xACC)},
                                {read_f32(block, 0xAB4), read_f32(block, 0xABC)},
                                {read_f32(block, 0xAC0), read_f32(block, 0xAC4)}}};
    }
    read_course_lights(p, block);
    if (block.size() >= 0xEC8) {
        p.pano_scale = read_f32(block, 0xEC0);
        p.pano_offset = read_f32(block, 0xEC4);
    }
    if (block.size() >= 0xEFC) {
        p.car_ambient = read_vec3(block, 0xEF0);
    }
    if (block.size() >= 0xF3C) {
        p.billboard_views = read_le<std::array<std::int32_t, 3>>(block, 0xF30);
    }
}

}  // namespace

// Any other block gives the defaults, with `valid` left as it was.
SunParams SunParams::from_env0(ByteSpan block) {
    SunParams params;
    if (course::is_env0(block, kShortestBlock)) {
        params.valid = true;
        read_flags(params, block);
        read_picture_settings(params, block);
        read_sun(params, block);
        read_car_lights(params, block);
        read_optional_groups(params, block);
    }
    return params;
}

// A unit vector with y up. Elevation 0 and azimuth 0 give (0, 0, 1), azimuth 90 turns that to (-1,
// 0, 0), and elevation 90 is straight up whatever the azimuth.
Vec3 SunParams::direction() const {
    const float e = radians(elevation);
    const float a = radians(azimuth);
    return {-std::cos(e) * std::sin(a), std::sin(e), std::cos(e) * std::cos(a)};
}

Vec3 SunParams::light_scale(float sunlit, float light) const {
    Vec3 factors;
    for (int c = 0; c < 3; ++c) {
        const auto [level, floor] = light_scale_pairs[c];
        // The floor is what remains without light, and the level is the share that stays out of
        // the sun. With floor 0.2 and level 0.5, full light gives 0.2 + 0.8 * 0.5 = 0.6 in shade
        // and 1 in the sun, and no light gives 0.2 in both.
        factors[c] = floor + light * (1 - floor) * (level + sunlit * (1 - level));
    }
    return factors;
}

// Spreads the enabled sets over one main light and the extra ones. The first set with a direction
// becomes the main light, and later ones fill the extra slots from 0. If sets 0, 1 and 3 are on
// and 0 has no direction, set 1 is the main light and set 3 takes slot 0.
void SunParams::day_car_lights(render::DrawOptions& options) const {
    options.full_lighting = true;
    options.ambient = car_ambient;
    options.light_count = 0;
    // Cleared so that no earlier colours remain when no set has a direction; `sun_dir` then stays
    // as the caller had it.
    options.diffuse = {};
    options.specular = {};
    bool has_main_light = false;
    for (std::size_t i = 0; i < car_lights.size(); ++i) {
        if (!(car_light_mask >> i & 1)) {
            continue;
        }
        const CarLight& set = car_lights[i];
        // Added before the direction is tested, so a set without one still brightens the car
        // evenly.
        options.ambient += set.ambient;
        if (length(car_light_dirs[i]) < kNoDirection) {
            continue;
        }
        if (!has_main_light) {
            has_main_light = true;
            options.sun_dir = normalize(car_light_dirs[i]);
            options.diffuse = set.diffuse;
            options.specular = set.specular;
        } else {
            const int extra = options.light_count++;
            options.light_dir[extra] = normalize(car_light_dirs[i]);
            options.light_diffuse[extra] = set.diffuse;
            options.light_specular[extra] = set.specular;
        }
    }
}

// Packs the enabled lights without gaps, so the slots below `count` are the filled ones: with a
// mask of 5, lights 0 and 2 go to slots 0 and 1.
void SunParams::course_lights(render::ItemLights& lights) const {
    lights = {};
    for (std::size_t k = 0; k < course_lights_.size(); ++k) {
        if (!(course_light_mask >> k & 1)) {
            continue;
        }
        const CourseLight& light = course_lights_[k];
        lights.ambient += light.ambient;
        // A light with neither diffuse nor specular colour gives only its ambient part and takes
        // no slot.
        const bool dark = light.diffuse == Vec3{} && light.specular == Vec3{};
        if (dark || length(light.dir) < kNoDirection) {
            continue;
        }
        lights.dir[lights.count] = normalize(light.dir);
        lights.diffuse[lights.count] = light.diffuse;
        lights.specular[lights.count] = light.specular;
        ++lights.count;
    }
}

}  // namespace trov::race
