/*
 * Lists a string table's entries beside a panel that shows the chosen entry in each language of
 * the table's pool. update() moves the key, the font and the language; draw() reads them and
 * changes nothing. The chosen language also decides which list rows are dimmed, which line is
 * highlighted and what the preview shows. The table is passed in on each call and not kept, so the
 * key is an index that must suit the table given.
 */
#include "screens/text_fonts/strings_view.h"

#include <algorithm>

#include "app/ui/colors.h"
#include "app/ui/input/menu_input.h"
#include "app/ui/ui.h"
#include "core/maths/numeric.h"
#include "core/text/strings.h"
#include "text/game_fonts.h"
#include "text/string_table.h"

namespace trov {
namespace {

constexpr int kRows = 25;
constexpr int kPageStep = 25;
// Shortened names come to 14 + 2 + 14 = 30 bytes, so 31 is the first length where cutting saves
// anything.
constexpr std::size_t kLongestName = 31;
constexpr std::size_t kNameEnds = 14;

constexpr const char* kTableFonts[] = {"sw_12", "sw_16", "sw_20", "sq_9"};
constexpr int kTableFontCount = 4;

constexpr Color kRow = colors::kHover;
constexpr Color kShownLanguage{255, 220, 120};
constexpr Color kOtherLanguage = colors::kWhite;
constexpr Color kPreview{120, 200, 255};

bool has_text(const text::StringTable& table, int entry, text::Language language) {
    return !table.raw(static_cast<std::size_t>(entry), language).empty();
}

}  // namespace

std::string shortened_entry_name(std::string_view name) {
    // Lengths are counted in bytes: 30 bytes pass unchanged, while 40 bytes lose the middle 12 and
    // gain two dots.
    if (name.size() < kLongestName) {
        return std::string(name);
    }
    return std::string(name.substr(0, kNameEnds)) + ".." +
           std::string(name.substr(name.size() - kNameEnds));
}

text::Language next_language(const text::StringTable& table, text::Language current) {
    const auto& list = table.pool_languages;
    const auto found = std::ranges::find(list, current);
    // The list must not be empty, because front() needs an element; update() checks this before
    // calling.
    if (found == list.end() || found + 1 == list.end()) {
        return list.front();
    }
    return *(found + 1);
}

void StringsView::update(const MenuInput& input, const text::StringTable& table) {
    const int entries = static_cast<int>(table.entry_names.size());
    int page = 0;
    if (input.was_pressed(PadButton::L1)) {
        page = -kPageStep;
    } else if (input.was_pressed(PadButton::R1)) {
        page = kPageStep;
    }
    // With no entries the upper bound would be -1, below the lower one, which std::clamp does not
    // allow.
    if (entries > 0) {
        // The key stops at both ends: from key 10, a page up gives -15, which becomes 0. The font
        // choice below goes round instead.
        key = std::clamp(key + input.vertical() + page, 0, entries - 1);
    }
    if (const int step = input.horizontal()) {
        table_font = wrap_index(table_font + step, kTableFontCount);
    }
    if (input.was_pressed(PadButton::Cross) && !table.pool_languages.empty()) {
        language = next_language(table, language);
    }
}

void StringsView::draw(Ui& ui, text::GameFonts& fonts, const text::StringTable& table) const {
    const int entries = static_cast<int>(table.entry_names.size());
    // The list comes before the check for entries, since it copes with an empty table; the panel
    // needs a valid key.
    draw_list(ui, table);
    if (entries == 0) {
        return;
    }
    ui.fill(262, 26, 372, 284, colors::kPanel);
    ui.text(268, 30, std::string("Font ") + kTableFonts[table_font], colors::kAccent);
    if (!draw_languages(ui, fonts, table)) {
        return;
    }
    ui.footer(
        "{Up/Down}: key  {Left/Right}: font  {Cross}: language  {Square}: mode  "
        "{Triangle}: back");
}

void StringsView::draw_list(Ui& ui, const text::StringTable& table) const {
    const int entries = static_cast<int>(table.entry_names.size());
    const int first = Ui::list_window(entries, key, kRows);
    for (int i = 0; i < kRows && first + i < entries; ++i) {
        const int entry = first + i;
        const float y = 26 + 12 * static_cast<float>(i);
        if (entry == key) {
            ui.fill(4, y - 2, 250, 12, kRow);
        }
        // Dim rows have no text in the chosen language, so gaps in a translation show while
        // scrolling.
        ui.text(8, y, shortened_entry_name(table.entry_names[entry]),
                has_text(table, entry, language) ? colors::kText : colors::kDim);
    }
    // The position is shown only when the list does not fit, counted from 1 for the reader.
    if (entries > kRows) {
        ui.text_right(250, 330, strprintf("%d/%d", key + 1, entries), colors::kDim);
    }
}

bool StringsView::draw_languages(Ui& ui, text::GameFonts& fonts,
                                 const text::StringTable& table) const {
    const text::GameFont* font = fonts.get(kTableFonts[table_font]);
    if (!font) {
        return false;
    }
    // At least 1, because the scale below divides by it.
    const float line = std::max<float>(font->latin().line_height, 1);
    // The y of the next language's line, moved down by the height each one took.
    float o = 44;
    for (const text::Language shown : table.pool_languages) {
        const bool current = shown == language;
        ui.text(268, o + 4, text::language_code(shown), current ? colors::kAccent : colors::kDim);
        const std::string& raw = table.raw(static_cast<std::size_t>(key), shown);
        if (raw.empty()) {
            ui.text(292, o + 4, "(built-in default)", colors::kDim);
            o += 20;
            continue;
        }
        // Brings each font to lines about 18 high: a line height of 24 gets the scale 0.75, one of
        // 12 gets 1.5.
        const text::TextStyle style{.scale = 18 / line,
                                    .color = current ? kShownLanguage : kOtherLanguage,
                                    .valign = text::VAlign::top};
        const text::TextBox box = font->draw_game(292, o, raw, style);
        // Text of several lines pushes the next language down: a box 36 high advances 40, one 12
        // high advances the least step of 20.
        o += std::max(box.height + 4, 20.0f);
    }
    const int entries = static_cast<int>(table.entry_names.size());
    ui.text(268, 284,
            strprintf("%s, %zu/%d filled", text::language_name(language), table.filled(language),
                      entries),
            colors::kText);
    const std::string& chosen = table.raw(static_cast<std::size_t>(key), language);
    // The preview needs room between the last language and the line at 284. It is centred in that
    // gap: o = 120 puts it at y = 200.
    if (!chosen.empty() && o < 250) {
        const text::TextStyle style{.scale = 0.8f,
                                    .color = kPreview,
                                    .halign = text::HAlign::centre,
                                    .valign = text::VAlign::middle};
        font->draw_game(448, (o + 280) / 2, chosen, style);
    }
    return true;
}

}  // namespace trov
