// Per-fragment reflections.

struct Reflection {
    vec3 normal;
    vec3 view;
    vec3 direction;
};

Reflection reflection_here() {
    Reflection r;
    r.normal = gl_FrontFacing ? unit(v_normal) : -unit(v_normal);
    r.view = unit(v_world - u.camera_pos.xyz);
    r.direction = reflect(r.view, r.normal);
    return r;
}

// The view's right, up and backward axes as columns.
mat3 view_axes() {
    return mat3(u.view_row0.xyz, u.view_row1.xyz, cross(u.view_row0.xyz, u.view_row1.xyz));
}

vec2 view_sphere_uv(vec3 direction) {
    return sphere_map_uv(direction * view_axes(), 0.0001);
}

vec3 env_weight(vec3 view, vec3 normal) {
    float facing = min(dot(view, normal), 0.0);
    if (u.env_c0.w > 0.5) {
        return u.env_c0.rgb + u.env_c1.rgb * facing;
    }
    return vec3(1.0 + u.env_sky.w * facing);
}

vec3 env_color(vec3 direction) {
    float t = clamp(direction.y * 0.5 + 0.5, 0.0, 1.0);
    return t < 0.5 ? mix(u.env_ground.rgb, u.env_horizon.rgb, 2.0 * t)
                   : mix(u.env_horizon.rgb, u.env_sky.rgb, 2.0 * t - 1.0);
}

// As if the surroundings had been taken through a fish-eye lens tilted up by 15 degrees.
vec3 through_lens(vec3 direction) {
    vec3 e = direction * view_axes();
    float theta = 2.0 * asin(0.9 * sin(acos(clamp(e.z, -1.0, 1.0)) / 2.0));
    float phi = dot(e.xy, e.xy) > 0.0 ? atan(e.y, e.x) : 0.0;
    vec3 d = vec3(sin(theta) * cos(phi), sin(theta) * sin(phi), cos(theta));
    return view_axes() * vec3(d.x, 0.966 * d.y + 0.259 * d.z, -0.259 * d.y + 0.966 * d.z);
}

vec3 surroundings(vec3 direction) {
    float kind = u.env_ground.w;
    if (kind > 2.5) {
        return texture(u_sphere, view_sphere_uv(direction)).rgb;
    }
    if (kind > 0.5) {
        return texture(u_env, kind > 1.5 ? through_lens(direction) : direction).rgb;
    }
    return env_color(direction);
}
