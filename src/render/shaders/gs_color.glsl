// The console's colour stage works in whole bytes. The small offsets keep a value that is a
// whole number on paper from falling to the step below.

vec3 gs_texel(vec3 t) {
    return floor(t * 255.0 + 0.05) / 255.0;
}

vec3 gs_color(vec3 c) {
    return min(floor(c * 255.0 + 0.001), 255.0) / 255.0;
}

// The fog factor is a byte over 256, so even clear air takes a step off full white.
vec3 gs_fog(vec3 c, vec3 fog, float amount) {
    vec3 blended = 255.0 * fog + (255.0 * c - 255.0 * fog) * 0.99609375 * (1.0 - amount);
    return floor(blended + 0.001) / 255.0;
}

vec3 to_bytes(vec3 c) {
    return floor(c * 255.0 + 0.5);
}

vec3 to_16_bit(vec3 c) {
    return floor(clamp(c, 0.0, 1.0) * 31.875 + 0.0001) * 8.0 / 255.0;
}
