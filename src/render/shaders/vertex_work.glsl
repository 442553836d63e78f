// What the three model vertex programs share: the uniform blocks, the console's per-vertex
// lighting and environment mapping, its fog, and the guard-band test.
// The blocks mirror render/encode/uniforms.h.

#include "common.glsl"

// The members of the two blocks, read through `u` and `lighting` below.
struct VertexFields {
    mat4 mvp;
    mat4 model;
    mat4 normal_mat;
    vec4 view_z;      // the view's third row
    vec4 fog;         // start, amount, vertex fog on, near drop distance (0: no guard band)
    vec4 far_clip;    // x: far distance (0: none), w: always 0 (the index below)
    vec4 spin_axis;   // w: angle between two spin copies
    vec4 spin_pivot;
};

struct LightingFields {
    vec4 eye_dir;  // w: 0 nothing, 1 lights, 2 sheen, 3 sphere map, 4 panorama
    vec4 light_dir[4];
    vec4 light_diffuse[4];
    vec4 light_specular[4];
    vec4 light_ambient;
    vec4 mat_ambient;
    vec4 mat_diffuse;   // w: lighting scale
    vec4 mat_specular;  // w: exponent (0: no highlight)
    vec4 mat_emission;  // w: output scale
    vec4 env_rows[3];
    vec4 env_c0;
    vec4 env_c1;
    vec4 env_pano;      // u offset, v scale, v offset
    vec4 vertex_color;  // x: a colour byte of 128 is full intensity
};

layout(std140, set = 1, binding = 0) uniform VertexUniforms {
    VertexFields fields[1];
} vertex_block;

layout(std140, set = 1, binding = 1) uniform VertexLighting {
    LightingFields fields[1];
} lighting_block;

// Every member is read at an index that is always 0 but that only the blocks know, for the
// reason given in fragment_inputs.glsl.
#define block_index int(vertex_block.fields[0].far_clip.w)
#define u vertex_block.fields[block_index]
#define lighting lighting_block.fields[block_index]

layout(location = 0) out vec3 v_world;
layout(location = 1) out vec3 v_normal;
layout(location = 2) out vec2 v_uv;
layout(location = 3) out vec4 v_color_in;
layout(location = 4) out vec3 v_lit_w;
layout(location = 5) out vec2 v_fog_w;

// Several passes draw the same triangles and must agree on their depth.
invariant gl_Position;

struct Shaded {
    vec4 clip;
    vec3 world;
    vec3 normal;
    vec2 uv;
    vec4 color;
    vec3 lit;
};

vec2 sphere_uv(vec3 reflected) {
    vec3 e = vec3(dot(lighting.env_rows[0].xyz, reflected),
                  dot(lighting.env_rows[1].xyz, reflected),
                  dot(lighting.env_rows[2].xyz, reflected));
    return sphere_map_uv(e, 0.000001);
}

// The direction of (x, z) in eighths of a turn, measured along the sides of a square.
float angle_code(float x, float z) {
    float a = x - z;
    float b = x + z;
    if (b >= 0.0) {
        return a >= 0.0 ? (x != 0.0 ? z / x : 0.0) : 2.0 - x / z;
    }
    return a < 0.0 ? 4.0 + z / x : 6.0 - x / z;
}

vec2 panorama_uv(vec3 reflected, float inverse_distance) {
    vec3 r = lighting.env_rows[0].xyz * reflected.x + lighting.env_rows[1].xyz * reflected.y +
             lighting.env_rows[2].xyz * reflected.z;
    float y = r.y * inverse_distance;
    return vec2(lighting.env_pano.x - angle_code(r.x, r.z) / 8.0,
                lighting.env_pano.z - lighting.env_pano.y * (y * y * y + 2.0 * y));
}

void map_environment(inout Shaded v) {
    vec3 from_eye = v.world - lighting.eye_dir.xyz;
    float inverse_distance = 1.0 / max(length(from_eye), 0.000001);
    vec3 reflected = reflect(from_eye, v.normal);
    v.uv = lighting.eye_dir.w < 3.5 ? sphere_uv(reflected * inverse_distance)
                                    : panorama_uv(reflected, inverse_distance);
    float facing = min(dot(from_eye, v.normal) * inverse_distance, 0.0);
    v.color *= lighting.env_c0 + lighting.env_c1 * facing;
}

// The console keeps the highlight in a byte, which wraps round.
vec3 sheen(Shaded v) {
    vec3 from_eye = v.world - lighting.eye_dir.xyz;
    float along = dot(unit(lighting.light_dir[0].xyz), reflect(from_eye, v.normal));
    float c = max(along / max(length(from_eye), 0.000001), 0.0);
    vec3 bytes = floor(lighting.light_specular[0].rgb * lighting.mat_specular.rgb * 128.0 *
                       lighting.mat_diffuse.w * pow(c, lighting.mat_specular.w));
    return mod(bytes, 256.0) / 128.0 * lighting.mat_emission.w;
}

vec3 lights(vec3 normal) {
    vec3 n = unit(normal);
    vec3 eye = unit(lighting.eye_dir.xyz);
    vec3 lit = lighting.mat_emission.rgb + lighting.light_ambient.rgb * lighting.mat_ambient.rgb;
    for (int i = 0; i < 4; ++i) {
        if (lighting.light_dir[i].w < 0.5) {
            continue;
        }
        vec3 l = unit(lighting.light_dir[i].xyz);
        lit += lighting.light_diffuse[i].rgb * lighting.mat_diffuse.rgb * max(dot(n, l), 0.0);
        if (lighting.mat_specular.w > 0.0) {
            float highlight = pow(max(dot(n, unit(l + eye)), 0.0), lighting.mat_specular.w);
            lit += lighting.light_specular[i].rgb * lighting.mat_specular.rgb * highlight;
        }
    }
    return clamp(lit * lighting.mat_diffuse.w, 0.0, kFullColor) * lighting.mat_emission.w;
}

Shaded vertex(vec3 position, vec3 normal, vec2 uv, vec4 color) {
    Shaded v;
    v.clip = u.mvp * vec4(position, 1.0);
    v.world = (u.model * vec4(position, 1.0)).xyz;
    v.normal = mat3(u.normal_mat) * normal;
    v.uv = uv;
    v.color = color;
    v.lit = vec3(1.0);
    if (lighting.vertex_color.x > 0.5) {
        v.color.rgb *= kFullColor;
    }
    if (lighting.eye_dir.w > 2.5) {
        map_environment(v);
    } else if (lighting.eye_dir.w > 1.5) {
        v.lit = sheen(v);
    } else if (lighting.eye_dir.w > 0.5) {
        v.lit = lights(v.normal);
    }
    return v;
}

bool outside(vec4 c) {
    return c.w < u.fog.w || abs(c.x) > 2.0 * c.w || abs(c.y) > 2.0 * c.w ||
           (u.far_clip.x > 0.0 && c.w > u.far_clip.x);
}

float fog_at(vec3 world) {
    if (u.fog.z < 0.5) {
        return 0.0;
    }
    float depth = max(-(dot(u.view_z.xyz, world) + u.view_z.w), 0.0001);
    float thickest = clamp(255.0 * (1.0 - u.fog.y), 0.0, 255.0);
    float clear = floor(thickest + 0.1 + (255.0 - thickest) * min(depth, u.fog.x) / depth);
    return 1.0 - min(clear, 255.0) / 255.0;
}

// Values multiplied by w here and by 1 / w per fragment come out linear in screen space, as on
// the console. Fragments where `drop` is above zero are discarded.
void emit(Shaded v, float drop) {
    gl_Position = v.clip;
    v_world = v.world;
    v_normal = v.normal;
    v_uv = v.uv;
    v_color_in = u.fog.w > 0.0 ? v.color * v.clip.w : v.color;
    v_lit_w = v.lit * v.clip.w;
    v_fog_w = vec2(fog_at(v.world) * v.clip.w, drop);
}
