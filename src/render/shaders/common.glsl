// Used by both stages.

// What a colour byte of 255 is worth where 128 is full intensity.
const float kFullColor = 1.9921875;

// Like normalize(), but a zero vector stays zero.
vec3 unit(vec3 v) {
    return v * inversesqrt(max(dot(v, v), 1e-30));
}

// Where a reflection `e`, in the map's own axes, lands on a sphere map.
vec2 sphere_map_uv(vec3 e, float least_length) {
    float m = max(length(e + vec3(0.0, 0.0, 1.0)), least_length);
    return vec2(0.5 + 0.5 * e.x / m, 0.5 - 0.5 * e.y / m);
}
