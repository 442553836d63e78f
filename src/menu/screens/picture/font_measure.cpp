/*
 * Binds the game's fonts into a function that resolves a font spec and measures text with the
 * result.
 */
#include "menu/screens/picture/font_measure.h"

#include "text/game_fonts.h"

namespace trov::menu::screens {

std::function<float(const std::string& font, const std::string& text)> font_measure(
    text::GameFonts& fonts) {
    // loaded() is asked at each call, so fonts loaded later count too.
    return [&fonts](const std::string& font, const std::string& text) -> float {
        if (!fonts.loaded() || text.empty()) {
            return 0;
        }
        text::TextStyle style;
        const text::GameFont* resolved = fonts.resolve(font, style);
        return resolved ? resolved->measure_game(text, style).width : 0;
    };
}

}  // namespace trov::menu::screens
