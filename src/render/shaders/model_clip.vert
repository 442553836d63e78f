#version 450
#extension GL_GOOGLE_include_directive : require

// One corner of a triangle clipped on the processor, blended from the three shaded corners of
// the triangle that it was cut from.

#include "vertex_work.glsl"

layout(location = 0) in vec3 a_pos0;
layout(location = 1) in vec3 a_normal0;
layout(location = 2) in vec2 a_uv0;
layout(location = 3) in vec4 a_color0;
layout(location = 4) in vec3 a_pos1;
layout(location = 5) in vec3 a_normal1;
layout(location = 6) in vec2 a_uv1;
layout(location = 7) in vec4 a_color1;
layout(location = 8) in vec3 a_pos2;
layout(location = 9) in vec3 a_normal2;
layout(location = 10) in vec2 a_uv2;
layout(location = 11) in vec4 a_color2;
layout(location = 12) in vec3 a_weights;

// Read only when a spinning mesh is clipped; its replacement is the first copy.
layout(location = 6) flat out int v_copy;

Shaded blend(Shaded a, Shaded b, Shaded c, vec3 k) {
    Shaded v;
    v.clip = k.x * a.clip + k.y * b.clip + k.z * c.clip;
    v.world = k.x * a.world + k.y * b.world + k.z * c.world;
    v.normal = k.x * a.normal + k.y * b.normal + k.z * c.normal;
    v.uv = k.x * a.uv + k.y * b.uv + k.z * c.uv;
    v.color = k.x * a.color + k.y * b.color + k.z * c.color;
    v.lit = k.x * a.lit + k.y * b.lit + k.z * c.lit;
    return v;
}

// The console's clipper hands on whole colour bytes.
void round_to_bytes(inout Shaded v) {
    float scale = lighting.mat_emission.w > 0.0 ? lighting.mat_emission.w : 1.0;
    v.color = floor(v.color * 128.0 + 0.5) / 128.0;
    v.lit = floor(v.lit / scale * 128.0 + 0.5) / 128.0 * scale;
}

void main() {
    Shaded a = vertex(a_pos0, a_normal0, a_uv0, a_color0);
    Shaded b = vertex(a_pos1, a_normal1, a_uv1, a_color1);
    Shaded c = vertex(a_pos2, a_normal2, a_uv2, a_color2);
    Shaded v = blend(a, b, c, a_weights);
    if (all(lessThan(a_weights, vec3(1.0)))) {
        round_to_bytes(v);
    }
    // A triangle that the ordinary draw kept must not be drawn a second time.
    bool replaces = outside(a.clip) || outside(b.clip) || outside(c.clip);
    v_copy = 0;
    emit(v, replaces ? 0.0 : 1.0);
}
