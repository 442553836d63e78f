#pragma once

#include <functional>
#include <string>

namespace trov::text {
class GameFonts;
}

namespace trov::menu::screens {

/// The width of a text in canvas units in the font a font spec names, as the game measures it;
/// 0 without fonts, for an unknown font or an empty text. The fonts must outlive the function.
std::function<float(const std::string& font, const std::string& text)> font_measure(
    text::GameFonts& fonts);

}  // namespace trov::menu::screens
