#pragma once

#include <cstdint>
#include <vector>

namespace trov {

class Ui;
class MenuInput;

namespace text {
class GameFonts;
}

/// The last first-row of a page of kanji codes, 24 to a row.
int last_kanji_row(std::size_t codes);

/// The text screen's third mode: every glyph of the disc's kanji font, 24 to a row. Main thread
/// only.
class KanjiView {
public:
    void update(const MenuInput& input, std::size_t codes, int& variant);
    void draw(Ui& ui, text::GameFonts& fonts, const std::vector<std::uint16_t>& codes,
              int variant) const;

    int row = 0;
};

}  // namespace trov
