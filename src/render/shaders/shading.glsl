// The shading modes. They mark a fragment as rejected and carry on, because the derivatives
// behind every texture read are undefined once a neighbour has been discarded.

struct Fragment {
    vec4 color;
    vec3 lit;
    float fog;
    bool rejected;
};

float fog_amount(Fragment f) {
#ifndef PLAIN
    if (u.fog_params.w < 0.5) {
        float beyond = length(v_world - u.camera_pos.xyz) - u.fog_params.x;
        return clamp(beyond * u.fog_params.y, 0.0, 1.0) * u.fog_params.z;
    }
#endif
    return f.fog;
}

vec3 fogged(vec3 c, vec3 fog, Fragment f) {
    return u.fog_color.w > 0.0 ? gs_fog(c, fog, fog_amount(f)) : c;
}

float output_alpha(float alpha) {
    return u.grade2.w > 0.5 ? 1.0 : alpha;
}

bool fails_alpha_test(float alpha) {
    float reference = u.params.x;
    return reference >= 2.0 ? alpha > reference - 2.0 : (reference >= 0.0 && alpha <= reference);
}

#ifndef PLAIN
vec3 extra_light(vec3 normal, vec4 direction, vec4 diffuse) {
    return direction.w > 0.5 ? diffuse.rgb * max(dot(normal, unit(direction.xyz)), 0.0) : vec3(0.0);
}

vec3 light_on(Fragment f, vec3 normal) {
    if (u.mat_ambient.w > 0.5) {
        return f.lit;
    }
    float facing = max(dot(normal, unit(u.light_dir.xyz)), 0.0);
    if (u.light_ambient.w > 0.5) {
        return min(u.light_ambient.rgb + u.light_diffuse.rgb * facing +
                       extra_light(normal, u.light2_dir, u.light2_diffuse) +
                       extra_light(normal, u.light3_dir, u.light3_diffuse) +
                       extra_light(normal, u.light4_dir, u.light4_diffuse),
                   2.0);
    }
    return vec3(u.light_dir.w + (1.0 - u.light_dir.w) * facing);
}
#endif

vec3 lit_surface(vec3 c, Fragment f) {
#ifdef PLAIN
    return c * f.lit;
#else
    Reflection r = reflection_here();
    c *= light_on(f, r.normal);
    return u.params.z > 0.0 ? mix(c, env_color(r.direction), u.params.z) : c;
#endif
}

vec4 shade_textured(inout Fragment f) {
    vec4 t = wheel_texture(region_uv(v_uv));
    vec4 c = vec4(gs_texel(t.rgb), t.a) * f.color;
    if (u.params.w > 1.5) {  // Sheen is added to the picture, so fog fades it to black.
        return vec4(fogged(gs_color(gs_texel(t.rgb) * f.lit), vec3(0.0), f), c.a);
    }
    f.rejected = f.rejected || fails_alpha_test(c.a);
    if (u.params.y < 0.5) {
        c.rgb = lit_surface(c.rgb, f);
    }
    c.rgb = fogged(gs_color(c.rgb), u.fog_color.rgb, f);
    c *= u.tint;
    return vec4(c.rgb, output_alpha(c.a));
}

#ifndef PLAIN
vec4 shade_picture_copy() {
    vec3 c = texture(u_tex, v_uv).rgb;
#ifdef FX
    // Only the coarse picture is displaced; the fine detail stays where it was.
    if (u.flat_color.w > 0.5) {
        vec2 here = vec2(0.5 + 0.5 * v_world.x, 0.5 - 0.5 * v_world.y);
        c = texture(u_sphere, v_uv * u.view_row1.xy).rgb +
            texture(u_tex, here * u.view_row0.xy).rgb -
            texture(u_sphere, here * u.view_row0.zw).rgb;
    }
#endif
    return vec4(u.grade2.z > 0.5 ? graded(c) : c, u.tint.w);
}

vec3 reflected_color(Fragment f, Reflection r) {
    return min(f.color.rgb * env_weight(r.view, r.normal), kFullColor);
}

vec4 shade_sphere_reflection(Fragment f) {
    Reflection r = reflection_here();
    vec4 t = texture(u_tex, view_sphere_uv(r.direction));
    float alpha = u.params.z > 0.5 ? f.color.a : t.a * f.color.a;
    vec4 o = vec4(gs_color(gs_texel(t.rgb) * reflected_color(f, r)), alpha) * u.tint;
    return vec4(o.rgb, output_alpha(o.a));
}

vec4 shade_reflection(inout Fragment f) {
    bool only_under = u.params.x >= 2.0;
    float reference = only_under ? u.params.x - 2.0 : u.params.x;
    float mask = wheel_texture(v_uv).a;
    bool under = reference >= 0.0 && mask <= reference;
    float alpha = f.color.a * (under ? u.env_c1.w : mask);
    f.rejected = f.rejected || (only_under && !under) ||
                 (u.output_mode.w > 0.5 && alpha > 254.0 / 255.0);

    Reflection r = reflection_here();
    vec3 c = gs_color(gs_texel(surroundings(r.direction)) * reflected_color(f, r) * u.params.z);
    return vec4(fogged(c, vec3(0.0), f), alpha * u.tint.w);
}
#endif

vec4 shade(inout Fragment f) {
#ifndef PLAIN
    float mode = u.params.w;
    if (mode > 4.5) {
        return shade_picture_copy();
    }
    if (mode > 3.5) {
        return shade_sphere_reflection(f);
    }
    if (mode > 2.5) {
        return shade_reflection(f);
    }
    if (mode > 0.5 && mode < 1.5) {
        return u.flat_color;
    }
#endif
    return shade_textured(f);
}
