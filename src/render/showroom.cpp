/*
 * Reads the 320 bytes of a showroom file into a camera record and turns the record's lights into
 * draw options. Parsing runs through one reader strictly in file order, so each helper relies on
 * the one before it having consumed the right number of bytes. The lights are stored in view space
 * and turned into the world for the view matrix given, so a moving camera needs fresh options for
 * each view. Nothing is kept between calls.
 */
#include "render/showroom.h"

#include <algorithm>

#include "core/bytes/byte_reader.h"

namespace trov::render {
namespace {

// The reads below add up to this: 16 bytes of head, 208 of lights (13 padded vectors) and 96 of
// motion. A changed skip or field list shifts whatever is read after it.
constexpr std::size_t kFileSize = 320;

Vec3 read_vec3(ByteReader& in) {
    // Braces evaluate from left to right, which keeps x, y and z in file order; the arguments of a
    // function call have no such order.
    return {in.f32(), in.f32(), in.f32()};
}

Vec3 read_padded_vec3(ByteReader& in) {
    const Vec3 v = read_vec3(in);
    in.skip(4);
    return v;
}

void read_lights(ByteReader& in, ShowroomCamera& camera) {
    camera.ambient = read_padded_vec3(in);
    for (std::size_t light = 0; light < camera.light_dir.size(); ++light) {
        camera.light_ambient[light] = read_padded_vec3(in);
        camera.light_diffuse[light] = read_padded_vec3(in);
        camera.light_specular[light] = read_padded_vec3(in);
        camera.light_dir[light] = read_padded_vec3(in);
    }
}

void read_motion(ByteReader& in, ShowroomCamera& camera) {
    camera.look_start = read_padded_vec3(in);
    // Not padded: `look_stiffness` fills the fourth slot.
    camera.look_rest = read_vec3(in);
    for (float* value : {&camera.look_stiffness, &camera.look_damping, &camera.pitch_start,
                         &camera.yaw_start, &camera.distance_start}) {
        *value = in.f32();
    }
    in.skip(4);
    for (float* value :
         {&camera.pitch_push, &camera.yaw_push, &camera.turn_damping, &camera.distance_rest,
          &camera.distance_stiffness, &camera.distance_damping, &camera.view_offset.x,
          &camera.view_offset.y, &camera.view_pitch, &camera.view_yaw, &camera.fov}) {
        *value = in.f32();
    }
}

void set_lights(DrawOptions& options, const ShowroomCamera& camera, const Mat4& view,
                bool mirrored) {
    const auto is_on = [&](int light) { return (camera.lights_on >> light & 1) != 0; };
    // The transpose undoes the view's rotation, provided that the view has no scale. The flip
    // comes first, so it acts on the view's y axis and not the world's.
    const auto in_world = [&](Vec3 direction) {
        direction.y = mirrored ? -direction.y : direction.y;
        return transpose(view).transform_direction(direction);
    };
    options.ambient = camera.ambient;
    options.sun_dir = in_world(camera.light_dir[0]);
    options.diffuse = is_on(0) ? camera.light_diffuse[0] : Vec3{};
    options.specular = is_on(0) ? camera.light_specular[0] : Vec3{};
    for (int light = 0; light < std::ssize(camera.light_dir); ++light) {
        if (!is_on(light)) {
            continue;
        }
        options.ambient += camera.light_ambient[light];
        if (light > 0) {
            // Extra lights are packed without gaps: with `lights_on` 5, light 2 takes the slot
            // that light 1 would have had.
            const int extra = options.light_count++;
            options.light_dir[extra] = in_world(camera.light_dir[light]);
            options.light_diffuse[extra] = camera.light_diffuse[light];
            options.light_specular[extra] = camera.light_specular[light];
        }
    }
}

}  // namespace

std::optional<ShowroomCamera> parse_showroom_camera(ByteSpan bytes) {
    if (bytes.size() < kFileSize) {
        return std::nullopt;
    }
    ByteReader in(bytes);
    ShowroomCamera camera;
    in.skip(4);
    camera.lights_on = static_cast<std::int32_t>(in.u32());
    in.skip(8);
    read_lights(in, camera);
    read_motion(in, camera);
    return camera;
}

ShowroomCamera mirrored(ShowroomCamera camera) {
    for (float* value : {&camera.look_start.x, &camera.look_rest.x, &camera.yaw_push,
                         &camera.view_offset.x, &camera.view_yaw}) {
        *value = -*value;
    }
    // The same angle as the negated one: 30 becomes 330.
    camera.yaw_start = 360 - camera.yaw_start;
    return camera;
}

DrawOptions showroom_options(const ShowroomCamera& camera, const Mat4& view, bool mirrored,
                             SDL_GPUTexture* environment, float reflection) {
    DrawOptions options;
    options.full_lighting = true;
    set_lights(options, camera, view, mirrored);
    options.env_sky = {0.1f, 0.08f, 0.07f};
    options.env_horizon = {0.05f, 0.04f, 0.04f};
    options.env_ground = {0.01f, 0.01f, 0.01f};
    if (environment) {
        options.env_sphere = environment;
        options.reflection_add = std::clamp(reflection, 0.0f, 1.0f);
    }
    return options;
}

}  // namespace trov::render
