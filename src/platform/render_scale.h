#pragma once

#include <optional>
#include <string_view>

/// Turns video settings into numbers. A render scale is the size of the 3D target relative to the
/// window's pixels.
namespace trov::platform {

/// A factor in 0.5..4; nothing for "auto" and for whatever is no number.
std::optional<float> parse_render_scale(std::string_view text);

/// 1, except on phones, which render about 900 lines.
float auto_render_scale(int pixel_width, int pixel_height, bool phone);

/// How high dynamic resolution may rise: about 1440 lines.
float dynamic_ceiling(int pixel_width, int pixel_height);

/// The largest factor by which a picture can be supersampled within one texture.
float supersample_limit(float width, float height);

int default_msaa(bool phone);

}  // namespace trov::platform
