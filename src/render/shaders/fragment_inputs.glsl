// The inputs of the model fragment programs. The block mirrors render/encode/uniforms.h.

layout(location = 0) in vec3 v_world;
layout(location = 1) in vec3 v_normal;
layout(location = 2) in vec2 v_uv;
layout(location = 3) in vec4 v_color_in;
layout(location = 4) in vec3 v_lit_w;
layout(location = 5) in vec2 v_fog_w;

layout(location = 0) out vec4 o_color;

layout(set = 2, binding = 0) uniform sampler2D u_tex;
layout(set = 2, binding = 1) uniform samplerCube u_env;
layout(set = 2, binding = 2) uniform sampler2D u_sphere;

// The members of the block, read through `u` below.
struct FragmentFields {
    vec4 light_dir;   // w: the part of the light that every surface gets
    vec4 camera_pos;
    vec4 params;      // alpha reference (+2: inverted), unlit, reflection amount, shading mode
    vec4 flat_color;
    vec4 fog_color;   // w: fog on
    vec4 fog_params;  // start, 1 / length, largest amount, use the vertex fog
    vec4 tint;
    vec4 view_row0;
    vec4 view_row1;
    vec4 grade;          // curves, saturation
    vec4 light_ambient;  // w: several lights
    vec4 light_diffuse;
    vec4 env_sky;  // w: facing weight
    vec4 env_horizon;
    vec4 env_ground;  // w: 0 gradient, 1 cube, 2 cube through a lens, 3 sphere map
    vec4 light_specular;
    vec4 mat_ambient;  // w: lit per vertex
    vec4 mat_diffuse;
    vec4 mat_specular;
    vec4 mat_emission;
    vec4 light2_dir;
    vec4 light2_diffuse;
    vec4 light2_specular;
    vec4 light3_dir;
    vec4 light3_diffuse;
    vec4 light3_specular;
    vec4 light4_dir;
    vec4 light4_diffuse;
    vec4 light4_specular;
    vec4 grade2;       // black, white, 0 off / 1 curves / 2 table, output alpha is 1
    vec4 env_c0;       // w: use these weights
    vec4 env_c1;       // w: alpha under the reference
    vec4 output_mode;  // 16-bit target, colours carry w, console filter, drop opaque fragments
    vec4 wheel_blur;   // kind, rim level of detail, fade, spin cells or sample mask
    vec4 wheel_steps;  // blur steps, or the texture's size for the console filter
    vec4 uv_region;
    vec4 picture;  // level factor, level offset, anisotropy limit, always 0 (the index below)
};

layout(std140, set = 3, binding = 0) uniform FragmentUniforms {
    FragmentFields fields[1];
} block;

// Every member is read at an index that is always 0 but that only the block knows. Mesa's
// software Vulkan driver builds a program anew, and keeps every build, whenever a value that a
// branch tests changes, if the program reads that value at a fixed place in a block: a drawn
// race grew by megabytes a second. It leaves values read at a computed place alone.
#define u block.fields[int(block.fields[0].picture.w)]
