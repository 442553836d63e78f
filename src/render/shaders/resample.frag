#version 450
#extension GL_GOOGLE_include_directive : require

// A weighted blur of a picture, for depth of field, bloom, spin blur and size changes. It reads
// its settings from members of the model programs' block:
//   view_row0   source scale and offset      view_row1   bounds of the taps
//   grade       tap counts, tap steps        flat_color  sigmas, mask on, threshold

#include "fragment_inputs.glsl"

// A positive sigma is a Gaussian, a negative one a tent, zero a box.
float tap_weight(float offset, float sigma) {
    if (sigma > 0.0) {
        return exp(-0.5 * offset * offset / (sigma * sigma));
    }
    return sigma < 0.0 ? max(1.0 + abs(offset) / sigma, 0.0) : 1.0;
}

vec2 bounded(vec2 uv) {
    return clamp(uv, u.view_row1.xy, u.view_row1.zw);
}

float mask_weight(vec2 uv) {
    return u.flat_color.z > 0.5 ? 1.0 - textureLod(u_sphere, uv, 0.0).r : 1.0;
}

vec3 tap_color(vec2 uv) {
    vec3 c = textureLod(u_tex, uv, 0.0).rgb;
    return u.flat_color.w > 0.0 ? max(c - u.flat_color.w, 0.0) : c;
}

vec4 dof_sample(vec2 uv) {
    vec2 taps = max(u.grade.xy, 1.0);
    vec3 sum = vec3(0.0);
    float total = 0.0;
    for (float j = 0.0; j < taps.y; j += 1.0) {
        for (float i = 0.0; i < taps.x; i += 1.0) {
            vec2 offset = vec2(i, j) - (taps - 1.0) / 2.0;
            vec2 at = bounded(uv + offset * u.grade.zw);
            float weight = tap_weight(offset.x, u.flat_color.x) *
                           tap_weight(offset.y, u.flat_color.y) * mask_weight(at);
            sum += tap_color(at) * weight;
            total += weight;
        }
    }
    float own = mask_weight(bounded(uv));
    if (own <= 0.0 || total <= 0.0) {
        return vec4(0.0);
    }
    return vec4(sum / total * u.tint.rgb, u.tint.w * own);
}

void main() {
    o_color = dof_sample(v_uv * u.view_row0.xy + u.view_row0.zw);
}
