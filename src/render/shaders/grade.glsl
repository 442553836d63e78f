// The colour grade. It must agree byte for byte with post_grade_pixel().

// The levels of all three output channels for one input byte.
vec3 grade_levels(float level) {
    if (u.grade2.z > 1.5) {
        return to_bytes(texelFetch(u_sphere, ivec2(int(level), 0), 0).rgb);
    }
    float span = u.grade2.y - u.grade2.x;
    precise float t = (level / 255.0 - u.grade2.x) * (span != 0.0 ? 1.0 / span : 0.0);
    if (level > 0.0) {
        t = clamp(t, 0.0, 1.0);
    }
    precise vec3 bent = t * t + 2.0 * clamp(u.grade.rgb, 0.0, 1.0) * t * (1.0 - t);
    return floor(clamp(bent * 255.0, 0.0, 255.0));
}

vec3 graded(vec3 c) {
    const vec3 kLuma = vec3(0.3, 0.59, 0.11);
    vec3 bytes = to_bytes(clamp(c, 0.0, 1.0));
    float saturation = min(128.0 * u.grade.w, 255.0);
    precise vec3 grey = kLuma * max(128.0 - saturation, 0.0);
    vec3 off = floor(grey);
    vec3 diagonal = floor(clamp(saturation + grey, 0.0, 255.0));
    vec3 sum = floor(grade_levels(bytes.r) * vec3(diagonal.r, off.r, off.r) / 128.0) +
               floor(grade_levels(bytes.g) * vec3(off.g, diagonal.g, off.g) / 128.0) +
               floor(grade_levels(bytes.b) * vec3(off.b, off.b, diagonal.b) / 128.0);
    return min(sum, 255.0) / 255.0;
}
