#pragma once

#include <string>

namespace trov {

class Ui;
class MenuInput;

namespace text {
class GameFonts;
struct LatinFont;
}  // namespace text

/// What a font shows as its sample: `full` when it covers "A" to "z", else up to 40 of its own
/// characters below 128, as single bytes.
std::string font_sample(const text::LatinFont& font, const std::string& full);

/// The text screen's second mode: each loaded font's atlas beside lines set in it. Main thread
/// only.
class FontsView {
public:
    void update(const MenuInput& input, int font_count, int& variant);
    void draw(Ui& ui, text::GameFonts& fonts, int variant);

    int font_index = 0;
};

}  // namespace trov
