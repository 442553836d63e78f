#pragma once

#include <string>
#include <string_view>

#include "disc/release/language.h"

namespace trov {

class Ui;
class MenuInput;

namespace text {
class GameFonts;
struct StringTable;
}  // namespace text

/// A name of 31 bytes or more keeps its first and last 14 with ".." between them.
std::string shortened_entry_name(std::string_view name);

/// The language after `current` in the table's list, going round; the first for one not in it.
text::Language next_language(const text::StringTable& table, text::Language current);

/// The text screen's first mode: the string table's entries, each shown in every language of the
/// table with the disc's fonts. Main thread only.
class StringsView {
public:
    void update(const MenuInput& input, const text::StringTable& table);
    void draw(Ui& ui, text::GameFonts& fonts, const text::StringTable& table) const;

    int key = 0;
    text::Language language = text::Language::US;
    int table_font = 1;

private:
    void draw_list(Ui& ui, const text::StringTable& table) const;
    /// False when the table font is not on the disc; then nothing is drawn.
    bool draw_languages(Ui& ui, text::GameFonts& fonts, const text::StringTable& table) const;
};

}  // namespace trov
