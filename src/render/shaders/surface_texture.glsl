// Reading the surface texture: region clamp, the console's filter and the wheel blurs.

// Keeps the whole filter footprint, at the mip level in use, inside the texture's region.
vec2 region_uv(vec2 uv) {
    vec4 region = u.uv_region;
    bvec2 limited = greaterThan(region.zw, region.xy);
    if (!any(limited)) {
        return uv;
    }
    vec2 size = vec2(textureSize(u_tex, 0));
    vec2 dx = dFdx(uv) * size;
    vec2 dy = dFdy(uv) * size;
    float lx = length(dx);
    float ly = length(dy);
    float major = max(lx, ly);
    float taps = clamp(major / max(min(lx, ly), 0.000001), 1.0, max(u.picture.z, 1.0));
    float level = u.picture.z < 0.5 ? 1.0 : exp2(ceil(log2(max(major / taps, 1.0))));
    vec2 along = taps > 1.0 ? abs(lx >= ly ? dx : dy) : vec2(0.0);
    vec2 inset = (0.5 * level + 0.5 * along) / size;
    vec2 middle = (region.xy + region.zw) / 2.0;
    vec2 clamped = clamp(uv, min(region.xy + inset, middle), max(region.zw - inset, middle));
    return mix(uv, clamped, limited);
}

vec3 texel_bytes(int x, int y) {
    return to_bytes(texelFetch(u_tex, ivec2(x, y), 0).rgb);
}

// Four-bit fractions, and each step rounded down.
vec4 gs_bilinear(vec2 uv) {
    ivec2 size = ivec2(u.wheel_steps.xy);
    vec2 t = uv * vec2(size) - 0.5;
    vec2 cell = floor(t);
    vec2 f = min(floor((t - cell) * 16.0 + 0.001), 15.0);
    ivec2 last = max(size - 1, 0);
    ivec2 p0 = clamp(ivec2(cell), ivec2(0), last);
    ivec2 p1 = clamp(ivec2(cell) + 1, ivec2(0), last);
    vec3 a = texel_bytes(p0.x, p0.y);
    vec3 b = texel_bytes(p1.x, p0.y);
    vec3 c = texel_bytes(p0.x, p1.y);
    vec3 d = texel_bytes(p1.x, p1.y);
    vec3 top = a + floor((b - a) * f.x / 16.0);
    vec3 bottom = c + floor((d - c) * f.x / 16.0);
    return vec4((top + floor((bottom - top) * f.y / 16.0)) / 255.0, 1.0);
}

// Each bit of the tap's number adds one of the steps.
float tap_step(int tap) {
    return dot(u.wheel_steps, vec4((ivec4(tap) >> ivec4(0, 1, 2, 3)) & 1));
}

vec4 tread_blur(vec2 uv) {
    vec4 sum = vec4(0.0);
    for (int tap = 0; tap < 8; ++tap) {
        sum += texture(u_tex, vec2(uv.x + tap_step(tap), uv.y));
    }
    return sum / 8.0;
}

// Turns about one centre add up, so a tap's turns are made as one.
vec2 rim_turn(vec2 d, float angle) {
    vec2 r = vec2(cos(angle), sin(angle));
    return vec2(d.x * r.x + d.y * r.y, d.y * r.x - d.x * r.y);
}

vec4 rim_blur(vec2 uv) {
    vec4 sum = vec4(0.0);
    for (int tap = 0; tap < 16; ++tap) {
        sum += textureLod(u_tex, 0.5 + rim_turn(uv - 0.5, tap_step(tap)), u.wheel_blur.y);
    }
    return sum / 16.0;
}

vec4 wheel_texture(vec2 uv) {
#ifdef GS_FILTER
    return gs_bilinear(uv);
#else
#ifdef FX
    if (u.output_mode.z > 0.5) {
        return gs_bilinear(uv);
    }
    if (u.wheel_blur.x >= 0.5) {
        return u.wheel_blur.x < 1.5 ? tread_blur(uv) : rim_blur(uv);
    }
#endif
    return texture(u_tex, uv);
#endif
}
