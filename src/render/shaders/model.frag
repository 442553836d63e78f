#version 450
#extension GL_GOOGLE_include_directive : require

// The model fragment programs. Without a definition: every shading mode.
//   PLAIN         textured shading with per-vertex lighting only
//   GS_FILTER     (with PLAIN) always the console's bilinear filter
//   FX            adds that filter on request, the wheel blurs and the screen composite
//   SPIN_COPY     (with FX) spreads the spin copies over pixels and samples
//   HALF_SAMPLES  (with FX) draws into a fixed set of samples

#include "common.glsl"
#include "fragment_inputs.glsl"
#include "gs_color.glsl"

#include "environment.glsl"
#include "grade.glsl"
#include "surface_texture.glsl"

#include "shading.glsl"

#ifdef SPIN_COPY
layout(location = 6) flat in int v_copy;
#endif

// The 4 x 4 Bayer matrix (0 8 2 10, 12 4 14 6, 3 11 1 9, 15 7 13 5), a nibble to a cell.
int dither_value() {
    ivec2 cell = ivec2(gl_FragCoord.xy) & 3;
    uint rows = cell.y < 2 ? 0x6E4CA280u : 0x5D7F91B3u;
    return int((rows >> uint((cell.y & 1) * 16 + cell.x * 4)) & 15u);
}

// False when this draw leaves the pixel to another spin copy.
bool select_samples(int dither) {
#ifdef SPIN_COPY
    int cells = int(u.wheel_blur.w + 0.5);
    if (cells > 0) {
        gl_SampleMask[0] = 1 << (v_copy / cells);
        return dither * cells / 16 == v_copy % cells;
    }
    gl_SampleMask[0] = -1;
#endif
#ifdef HALF_SAMPLES
    gl_SampleMask[0] = int(u.wheel_blur.w + 0.5);
#endif
    return true;
}

void main() {
    int dither = dither_value();
    bool selected = select_samples(dither);
    bool faded = u.wheel_blur.z > 0.0 && (float(dither) + 0.5) / 16.0 >= u.wheel_blur.z;

    float q = gl_FragCoord.w;
    Fragment f;
    f.color = u.output_mode.y > 0.5 ? v_color_in * q : v_color_in;
    f.lit = v_lit_w * q;
    f.fog = v_fog_w.x * q;
    f.rejected = !selected || faded || v_fog_w.y > 0.0;

    vec4 o = shade(f);
    if (f.rejected) {
        discard;
    }
    o.rgb = o.rgb + o.rgb * u.picture.x - u.picture.y;
    if (u.output_mode.x > 0.5) {
        o.rgb = to_16_bit(o.rgb);
    }
    o_color = o;
}
