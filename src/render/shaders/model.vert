#version 450
#extension GL_GOOGLE_include_directive : require

// One scene vertex. With SPIN_COPY each instance is the mesh turned a little further back.

#include "vertex_work.glsl"

layout(location = 0) in vec3 a_pos;
layout(location = 1) in vec3 a_normal;
layout(location = 2) in vec2 a_uv;
layout(location = 3) in vec4 a_color;

#ifdef SPIN_COPY
layout(location = 6) flat out int v_copy;

vec3 turn(vec3 d, float angle) {
    vec3 axis = u.spin_axis.xyz;
    float c = cos(angle);
    return d * c + cross(axis, d) * sin(angle) + axis * dot(axis, d) * (1.0 - c);
}
#endif

// With a guard band one corner outside it drops the whole triangle; without one the far
// distance cuts fragment by fragment.
float drop_value(vec4 clip) {
    if (u.fog.w > 0.0) {
        return outside(clip) ? 1.0 : 0.0;
    }
    return u.far_clip.x > 0.0 ? clip.w - u.far_clip.x : 0.0;
}

void main() {
    vec3 position = a_pos;
    vec3 normal = a_normal;
#ifdef SPIN_COPY
    float angle = -u.spin_axis.w * float(gl_InstanceIndex);
    position = u.spin_pivot.xyz + turn(position - u.spin_pivot.xyz, angle);
    normal = turn(normal, angle);
    v_copy = gl_InstanceIndex;
#endif
    Shaded v = vertex(position, normal, a_uv, a_color);
    emit(v, drop_value(v.clip));
}
