/*
 * Fills the constant blocks the shaders read for one draw: matrices and spin for the vertices,
 * shading, lights, fog and output for the fragments, and the lighting done per vertex.
 * view_uniforms makes a block for the view, and range_uniforms copies it and overlays what the
 * item and the range decide. vertex_lighting then takes lights and material from that finished
 * block, so it must come after and be given the block of the same draw. Spare fourth components
 * carry flags and scalars, so a vector's w often has nothing to do with its other three.
 */
#include <algorithm>

#include "core/maths/numeric.h"
#include "render/encode/gs_reference.h"
#include "render/encode/range_draw.h"

namespace trov::render {
namespace {

constexpr std::uint8_t kViewSphereMap = 2;
constexpr std::uint8_t kPanoramaMap = 3;

float environment_source(const DrawOptions& options) {
    // The sphere wins when both kinds are set; the number travels in env_ground.w.
    if (options.env_sphere) {
        return 3;
    }
    if (options.env_cube) {
        return options.env_fisheye ? 2 : 1;
    }
    return 0;
}

bool is_lit(const scene::Primitive& range) {
    return range.material.enabled && !range.has(scene::kUnlit);
}

bool is_sheen(const scene::Primitive& range) {
    return is_lit(range) && range.material.local_viewer;
}

// The -1 for no test lies below every alpha. A range's own reference beats the item's blur
// reference, which beats the view's options; the soft edge adds a constant that marks the test as
// inverted.
float alpha_reference(const RangeDraw& draw, const PipelineKey& key, const DrawOptions& options) {
    const DrawItem& item = draw.item();
    if (!draw.range.has(scene::kAlphaTest)) {
        return -1;
    }
    float reference =
        key.blend != BlendMode::opaque ? options.alpha_ref_blended : options.alpha_ref;
    if (draw.range.alpha_ref >= 0) {
        reference = draw.range.alpha_ref;
    } else if (item.wheel_blur != WheelBlur::none && item.blur_alpha_ref >= 0 && draw.textured()) {
        reference = item.blur_alpha_ref;
    }
    return draw.part == RangePart::below_cutoff ? reference + kInvertedAlphaTest : reference;
}

ShadingParams shading_params(const RangeDraw& draw, const PipelineKey& key,
                             const DrawOptions& options) {
    const scene::Primitive& range = draw.range;
    const bool additive = range.has(scene::kAdd);
    ShadingParams params{.alpha_ref = alpha_reference(draw, key, options),
                         .unlit = on_if(range.has(scene::kUnlit)),
                         .mode = is_sheen(range) ? shading::kSheen : shading::kTextured};
    if (!range.has(scene::kEnvironmentMap)) {
        return params;
    }
    if (draw.environment_per_vertex()) {
        // vertex_lighting computes this reflection per vertex, so the fragments must not light it
        // again.
        params.unlit = 1;
        params.mode = shading::kTextured;
    } else if (draw.texture_is_environment()) {
        params.reflection = on_if(additive);
        params.mode = shading::kSphereReflection;
    } else if (additive && (!draw.textured() || range.has(scene::kUnlit))) {
        const bool under_only = draw.part == RangePart::under_reference;
        // This replaces the reference found above. The under part takes the inverted test on the
        // same number, so that the two parts share the reflection between them.
        params.alpha_ref = range.under.ref + (under_only ? kInvertedAlphaTest : 0);
        params.reflection = options.reflection_add * draw.item().reflection_scale;
        params.mode = shading::kReflection;
    } else {
        params.reflection = options.reflection;
    }
    return params;
}

ItemLights lights_of(const DrawOptions& options) {
    // The sun takes the first place and up to three others follow: a light_count of 5 gives 4
    // lights. Only the sun's direction is normalised here.
    ItemLights lights{.count = 1 + std::clamp(options.light_count, 0, 3),
                      .ambient = options.ambient,
                      .dir = {normalize(options.sun_dir)},
                      .diffuse = {options.diffuse},
                      .specular = {options.specular}};
    std::ranges::copy(options.light_dir, lights.dir.begin() + 1);
    std::ranges::copy(options.light_diffuse, lights.diffuse.begin() + 1);
    std::ranges::copy(options.light_specular, lights.specular.begin() + 1);
    return lights;
}

void set_lights(FragmentUniforms& u, const DrawItem& item, const DrawOptions& options) {
    const ItemLights lights = item.lights ? *item.lights : lights_of(options);
    const auto light = [&](int index) {
        // Lights past the count become default entries, so whatever the source arrays hold there
        // is not used. A light in use has 1 in dir.w.
        if (index >= lights.count) {
            return ExtraLight{};
        }
        return ExtraLight{with_w(lights.dir[index], 1),
                          with_w(lights.diffuse[index] * item.diffuse_scale, 0),
                          with_w(lights.specular[index] * item.specular_scale, 0)};
    };
    const ExtraLight sun = light(0);
    // Here w holds the shade floor and not the in-use mark; set_vertex_lights puts the 1 back.
    // Without lights the direction still points up, with length 1.
    u.light_dir = with_w(lights.count > 0 ? lights.dir[0] : Vec3{0, 1, 0}, options.shade_floor);
    u.light_diffuse = sun.diffuse;
    u.light_specular = sun.specular;
    u.light_ambient = with_w(lights.ambient * item.ambient_scale, on_if(options.full_lighting));
    u.extra_lights = {light(1), light(2), light(3)};
}

void set_material(FragmentUniforms& u, const RangeDraw& draw) {
    const scene::Material& material = draw.range.material;
    const bool shines = material.specular != scene::Float3{} || material.local_viewer;
    const Vec3 emission =
        to_vec(material.emission) + to_vec(material.lamp_emission) * draw.item().emission_scale;
    u.mat_ambient = with_w(to_vec(material.ambient), 1);
    u.mat_diffuse = with_w(to_vec(material.diffuse), material.scale);
    // An exponent of 0 stands for a material with no highlight; one that shines with shininess 10
    // gets 8.
    u.mat_specular =
        with_w(to_vec(material.specular), shines ? specular_exponent(material.shininess) : 0);
    // Untextured, the console shows the lit byte itself, of which full light is 128.
    u.mat_emission = with_w(emission, draw.textured() ? 1 : 128.0f / 255);
}

void set_environment_weights(FragmentUniforms& u, const RangeDraw& draw) {
    const scene::Environment& environment = draw.range.environment;
    // Reads params.mode, so the shading parameters must be set first. The over part gets 0, since
    // the under share is not its to draw.
    const bool shows_under =
        u.params.mode == shading::kReflection && draw.part != RangePart::over_reference;
    u.env_c0 = with_w(to_vec(environment.c0), on_if(environment.rows));
    u.env_c1 = with_w(to_vec(environment.c1), shows_under ? draw.range.under.alpha : 0);
}

void set_fog(FragmentUniforms& u, const RangeDraw& draw, const DrawOptions& options) {
    const DrawItem& item = draw.item();
    // A range's own fog changes the colour only; whether there is any still depends on the view
    // and the item.
    const scene::Fog& own = draw.range.fog;
    u.fog_color = with_w(own.enabled ? to_vec(own.colour) : options.fog_color,
                         on_if(options.fog && !item.sky && !item.no_cull && !item.no_fog));
}

/// The spin copies in each sample, or the mask of the samples to draw into.
float sample_selection(const EncodeState& state, const RangeDraw& draw, const PipelineKey& key) {
    if (key.half_samples) {
        const int half = draw.item().sample_half == SampleHalf::even ? 0x55 : 0xAA;
        // The mask is cut to the samples there are: with 4, 0x55 leaves 0x5, samples 0 and 2, and
        // 0xAA leaves 0xA, samples 1 and 3.
        return static_cast<float>(half & ((1 << state.split_samples) - 1));
    }
    return state.mask_pass ? 0 : static_cast<float>(draw.visible.copies_per_sample);
}

void set_texture_reading(FragmentUniforms& u, const EncodeState& state, const RangeDraw& draw,
                         const PipelineKey& key) {
    const DrawItem& item = draw.item();
    const float blur = draw.textured() ? static_cast<float>(item.wheel_blur) : 0;
    // A value of 0 means no fading, so an item faded out completely sends 0.001 instead.
    const float fade = item.fade < 1 && !key.half_samples ? std::max(item.fade, 0.001f) : 0;
    u.wheel_blur = {blur, item.blur_lod, fade, sample_selection(state, draw, key)};
    u.wheel_steps = item.blur_steps;
    // The region belongs to the model's own texture; an item's replacement or a blurred wheel
    // keeps the view block's value.
    if (draw.textured() && !item.texture && item.wheel_blur == WheelBlur::none) {
        u.uv_region = draw.range.uv_region;
    }
    u.picture[2] = draw.slot() && draw.slot()->no_mips ? 0 : state.anisotropy;
}

void set_output(FragmentUniforms& u, const EncodeState& state, const RangeDraw& draw,
                const PipelineKey& key) {
    const DrawOptions& options = state.scene.options;
    const DrawItem& item = draw.item();
    u.tint = {item.brightness, item.brightness, item.brightness, std::max(item.opacity, 0.0f)};
    u.grade2[3] = on_if(key.blend == BlendMode::opaque && options.clear_color[3] < 1);
    u.output_mode = {on_if(options.color16), on_if(item.guard_clip && state.clipping),
                     on_if(item.texture && item.gs_filter),
                     on_if(draw.range.has(scene::kBelowFrameAlpha))};
    // Items drawn after the scene, and the mask pass, keep the view block's picture terms.
    if (!item.after_scene && !state.mask_pass) {
        const bool additive =
            key.blend == BlendMode::additive || key.blend == BlendMode::add_by_frame_alpha;
        const LevelTerms level = level_terms(options.picture_level, additive, item.color_level);
        u.picture[0] = level.factor;
        u.picture[1] = level.offset;
    }
}

/// The panorama's seam is turned, in eighths, to one of two places by where the eye is looking.
void orient_panorama(VertexLighting& u, const EncodeState& state, const RangeDraw& draw) {
    const SceneView& scene = state.scene;
    const scene::Environment& environment = draw.range.environment;
    // Looks towards the environment's point when it has one, otherwise straight ahead; the view's
    // third row points backwards, hence the minus.
    const Vec3 towards =
        environment.point_set
            ? draw.visible.world.transform_point(to_vec(environment.point)) - scene.eye
            : -xyz(scene.view.row(2));
    // A sum above 0 turns by 45 degrees and offsets by 0.75; otherwise it is 225 degrees and 0.25,
    // half a circle away. Turn and offset must change together.
    const float eighths = towards.x + towards.y + towards.z > 0 ? 1 : 5;
    const Mat4 turn = rotate_y(radians(45) * eighths);
    // A rotation's columns laid out as rows give its inverse.
    u.env_rows = {with_w(turn.column(0), 0), with_w(turn.column(1), 0), with_w(turn.column(2), 0)};
    u.env_pano = {0.875f - eighths / 8, scene.options.pano_scale / 6,
                  scene.options.pano_offset + 0.5f, 0};
}

Vec3 scaled_eye(const EncodeState& state, const DrawItem& item) {
    return state.scene.eye * (item.scale * item.scale);
}

void set_vertex_environment(VertexLighting& u, const EncodeState& state, const RangeDraw& draw) {
    const scene::Environment& environment = draw.range.environment;
    u.eye_dir =
        with_w(scaled_eye(state, draw.item()),
               environment.kind == kPanoramaMap ? vertex_mode::kPanorama : vertex_mode::kSphereMap);
    // This kind follows the camera's own rows; the other kinds take the fixed turn from
    // orient_panorama, whichever mode was set above.
    if (environment.kind == kViewSphereMap) {
        for (int r = 0; r < 3; ++r) {
            u.env_rows[r] = with_w(xyz(state.env_view().row(r)) * draw.item().scale, 0);
        }
    } else {
        orient_panorama(u, state, draw);
    }
    u.env_c0 = with_w(to_vec(environment.c0), environment.alpha[0]);
    u.env_c1 = with_w(to_vec(environment.c1), environment.alpha[1]);
}

void set_vertex_lights(VertexLighting& u, const EncodeState& state, const RangeDraw& draw,
                       const FragmentUniforms& fragment) {
    // Sheen is seen from an eye raised along the camera's up axis, by an amount that grows with
    // the item's scale.
    if (is_sheen(draw.range)) {
        const float lift = state.scene.options.sheen_lift * draw.item().scale;
        const Vec3 eye = scaled_eye(state, draw.item()) + xyz(state.scene.view.row(1)) * lift;
        u.eye_dir = with_w(eye, vertex_mode::kSheen);
    } else {
        u.eye_dir = with_w(xyz(state.env_view().row(2)), vertex_mode::kLights);
    }
    // Lights and material come from the fragment block so that both stages work from the same
    // numbers; the extra lights move up one place, behind the sun.
    u.light_dir[0] = with_w(xyz(fragment.light_dir), 1);
    u.light_diffuse[0] = fragment.light_diffuse;
    u.light_specular[0] = fragment.light_specular;
    for (std::size_t extra = 0; extra < fragment.extra_lights.size(); ++extra) {
        u.light_dir[extra + 1] = fragment.extra_lights[extra].dir;
        u.light_diffuse[extra + 1] = fragment.extra_lights[extra].diffuse;
        u.light_specular[extra + 1] = fragment.extra_lights[extra].specular;
    }
    u.light_ambient = fragment.light_ambient;
    u.mat_ambient = fragment.mat_ambient;
    u.mat_diffuse = fragment.mat_diffuse;
    u.mat_specular = fragment.mat_specular;
    u.mat_emission = fragment.mat_emission;
}

}  // namespace

VertexUniforms vertex_uniforms(const EncodeState& state, const Visible& visible,
                               const Mat4& view_projection) {
    const DrawOptions& options = state.scene.options;
    const DrawItem& item = *visible.item;
    // The near distance is passed only when replacements for dropped triangles are at hand and the
    // item uses them; otherwise it is 0.
    const float near_drop = state.clipping && item.guard_clip ? item_near(item, options) : 0;
    // The inverse transpose keeps normals perpendicular to their surfaces under uneven scaling; it
    // needs a world matrix that can be inverted.
    VertexUniforms u{
        .mvp = view_projection * visible.world,
        .model = visible.world,
        .normal_mat = transpose(inverse(visible.world)),
        .view_z = state.scene.view.row(2),
        .fog = {options.fog_start, options.fog_amount, on_if(options.vertex_fog), near_drop},
        .far_clip = {item_far(item, options), 0, 0, 0}};
    if (visible.copies > 0) {
        // The item turns about its own x axis, here seen from inside the mesh.
        const Mat4 item_to_mesh = inverse(visible.mesh->transform);
        // The angle is shared out among the copies: 0.8 over 4 gives steps of 0.2. The test above
        // keeps the divisor from being 0.
        const float step = item.spin_angle / static_cast<float>(visible.copies);
        u.spin_axis = with_w(normalize(item_to_mesh.column(0)), step);
        u.spin_pivot = with_w(item_to_mesh.column(3), 0);
    }
    return u;
}

FragmentUniforms view_uniforms(const EncodeState& state) {
    const DrawOptions& options = state.scene.options;
    // The lower bound avoids a division by zero when fog starts and ends together; from 10 to 60
    // the factor is 1 / 50 = 0.02.
    const float fog_length = std::max(options.fog_end - options.fog_start, 0.001f);
    FragmentUniforms u;
    u.camera_pos = with_w(state.scene.eye, 0);
    u.flat_color = options.flat_color;
    u.fog_params = {options.fog_start, 1 / fog_length, options.fog_amount,
                    on_if(options.vertex_fog)};
    u.view_row0 = state.env_view().row(0);
    u.view_row1 = state.env_view().row(1);
    u.env_sky = with_w(options.env_sky, options.env_weight);
    u.env_horizon = with_w(options.env_horizon, 0);
    u.env_ground = with_w(options.env_ground, environment_source(options));
    u.output_mode[0] = on_if(options.color16);
    return u;
}

FragmentUniforms range_uniforms(const EncodeState& state, const FragmentUniforms& view,
                                const RangeDraw& draw, const PipelineKey& key) {
    const DrawOptions& options = state.scene.options;
    FragmentUniforms u = view;
    // The parameters come first because the environment weights read them.
    u.params = shading_params(draw, key, options);
    set_lights(u, draw.item(), options);
    set_environment_weights(u, draw);
    // An unlit range keeps the material values of the view block.
    if (is_lit(draw.range)) {
        set_material(u, draw);
    }
    set_fog(u, draw, options);
    set_texture_reading(u, state, draw, key);
    set_output(u, state, draw, key);
    return u;
}

VertexLighting vertex_lighting(const EncodeState& state, const RangeDraw& draw,
                               const FragmentUniforms& fragment) {
    VertexLighting u;
    u.vertex_color[0] = on_if(draw.range.has(scene::kVertexColor2x));
    // A reflection and lights both claim eye_dir, so a range gets one or the other. A lit range
    // that is neither sheen nor in the textured mode gets just the vertex colour flag.
    if (draw.environment_per_vertex()) {
        set_vertex_environment(u, state, draw);
    } else if (is_lit(draw.range) &&
               (fragment.params.mode == shading::kTextured || is_sheen(draw.range))) {
        set_vertex_lights(u, state, draw, fragment);
    }
    return u;
}

}  // namespace trov::render
