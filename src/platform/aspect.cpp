/*
 * Translates the aspect setting between its text and `Aspect`, and works out how wide the game
 * area is.
 */
#include "platform/aspect.h"

#include <algorithm>

#include "core/maths/numeric.h"
#include "core/text/strings.h"

namespace trov::platform {

Aspect parse_aspect(std::string_view text) {
    text = trim(text);
    if (text == "fill") {
        return Aspect::fill;
    }
    return text == "4:3" ? Aspect::standard : Aspect::wide;
}

const char* aspect_value(Aspect aspect) {
    if (aspect == Aspect::fill) {
        return "fill";
    }
    return aspect == Aspect::standard ? "4:3" : "16:9";
}

int game_width(Aspect aspect, int pixel_width, int pixel_height) {
    if (aspect == Aspect::fill && pixel_width > 0 && pixel_height > 0) {
        // A 2400x1080 window gives 2400 * 360 / 1080 = 800 units. The limits correspond to 4:3 and
        // 4:1. The double constant keeps the product out of integer overflow.
        return std::clamp(saturate_round(pixel_width * 360.0 / pixel_height), 480, 1440);
    }
    return aspect == Aspect::standard ? 480 : 640;
}

}  // namespace trov::platform
