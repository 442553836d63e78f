#version 450

// Runs under SDL's 2D renderer, whose vertex program gives these two inputs.
layout(location = 0) in vec4 v_color;
layout(location = 1) in vec2 v_uv;

layout(location = 0) out vec4 o_color;

layout(set = 2, binding = 0) uniform sampler2D u_frame;

layout(std140, set = 3, binding = 0) uniform GammaUniforms {
    vec4 exponent;  // x: 1 / gamma
} u;

void main() {
    vec3 c = texture(u_frame, v_uv).rgb * v_color.rgb;
    o_color = vec4(pow(c, vec3(u.exponent.x)), 1.0);
}
