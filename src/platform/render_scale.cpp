/*
 * Computes render scales, supersampling limits and the default sample count from window size,
 * device kind and setting text.
 */
#include "platform/render_scale.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>

namespace trov::platform {
namespace {

constexpr float kLargestTextureSide = 16384;

/// The scale at which the 16:9 area that fits the window is `lines` pixels high.
float scale_for_lines(float lines, int pixel_width, int pixel_height) {
    if (pixel_width <= 0 || pixel_height <= 0) {
        return 1;
    }
    // The shorter fit decides. For 900 lines in 2400x1080, the area is min(1350, 1080) = 1080
    // high, so the scale is about 0.83. The cap of 1 keeps small windows from being scaled up.
    return std::clamp(lines / std::min<float>(pixel_width * 9.0f / 16, pixel_height), 0.5f, 1.0f);
}

}  // namespace

std::optional<float> parse_render_scale(std::string_view text) {
    // `strtof` needs a terminated string, which a view does not promise.
    const std::string terminated(text);
    char* end = nullptr;
    const float scale = std::strtof(terminated.c_str(), &end);
    // An unmoved `end` means no number was found. Text after a number is ignored, so "1.5x" reads
    // as 1.5; "inf" parses but is refused here.
    if (end == terminated.c_str() || !std::isfinite(scale)) {
        return std::nullopt;
    }
    return std::clamp(scale, 0.5f, 4.0f);
}

float auto_render_scale(int pixel_width, int pixel_height, bool phone) {
    return phone ? scale_for_lines(900, pixel_width, pixel_height) : 1;
}

float dynamic_ceiling(int pixel_width, int pixel_height) {
    return scale_for_lines(1440, pixel_width, pixel_height);
}

float supersample_limit(float width, float height) {
    // Written as a negation so that NaN sizes also give 1.
    if (!(width > 0 && height > 0)) {
        return 1;
    }
    // A width of 8192 allows a factor of 2; 3840 would allow 4.27 and is held to 4.
    return std::clamp(kLargestTextureSide / std::max(width, height), 1.0f, 4.0f);
}

int default_msaa(bool phone) {
    return phone ? 2 : 4;
}

}  // namespace trov::platform
