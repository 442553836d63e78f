/*
 * Adds a maker's name to the lines of two map titles on the European releases. The element picks
 * the maker, the line is split into words, and the name goes in before the first word that sorts
 * after it. Lines that need no change come back untouched, spacing included.
 */
#include "game/demos/dealer_map_lines.h"

#include <algorithm>
#include <vector>

#include "core/text/strings.h"
#include "disc/release/units.h"

namespace trov::game {
namespace {

/// The maker a map title names on the European releases, or empty.
std::string_view title_maker(std::string_view element) {
    if (element == "title_uk2") {
        return "VAUXHALL";
    }
    if (element == "title_ger2") {
        return "OPEL";
    }
    return {};
}

/// The line's words: spaces side by side leave no empty word.
std::vector<std::string> line_words(const std::string& line) {
    std::vector<std::string> words;
    for (const std::string_view piece : split(line, ' ')) {
        if (!piece.empty()) {
            words.emplace_back(piece);
        }
    }
    return words;
}

}  // namespace

std::string dealer_map_maker_line(std::string_view element, const std::string& line,
                                  text::Language language) {
    const std::string_view maker = title_maker(element);
    if (!is_european(language) || maker.empty()) {
        return line;
    }
    std::vector<std::string> words = line_words(line);
    const auto is_maker = [maker](const std::string& word) { return to_upper(word) == maker; };
    if (std::any_of(words.begin(), words.end(), is_maker)) {
        return line;
    }
    // Words are compared in upper case, as the maker is. For OPEL, "Lotus Peugeot" stops at
    // "Peugeot" and becomes "Lotus OPEL Peugeot"; when no word sorts later, the name goes last.
    const auto after_maker = [maker](const std::string& word) { return to_upper(word) > maker; };
    words.insert(std::find_if(words.begin(), words.end(), after_maker), std::string(maker));
    return join(words, " ");
}

}  // namespace trov::game
