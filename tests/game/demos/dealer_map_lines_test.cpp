#include <gtest/gtest.h>

#include "game/demos/dealer_map_lines.h"

namespace trov::game {
namespace {

using text::Language;

struct MapLineCase {
    const char* element;
    const char* line;
    Language language;
    const char* expected;
};

TEST(DealerMapMakerLine, TheMakerJoinsInItsPlaceOnEuropeanReleases) {
    const MapLineCase cases[] = {
        // Two words before the maker, two spaces between them: single spaces, maker last.
        {"title_uk2", "ALDEN  BRISK", Language::FR, "ALDEN BRISK VAUXHALL"},
        {"title_ger2", "ALDEN  BRISK", Language::FR, "ALDEN BRISK OPEL"},
        {"title_ger2", "alden zephyr", Language::BR, "alden OPEL zephyr"},
        // A word that extends the maker sorts after it.
        {"title_ger2", "OPELINA", Language::GR, "OPEL OPELINA"},
        {"title_uk2", "", Language::IT, "VAUXHALL"},
        // Already named, in any case: the line as it was, spaces and all.
        {"title_uk2", "Alden  Vauxhall", Language::BR, "Alden  Vauxhall"},
        // Not European, or another element: unchanged.
        {"title_uk2", "ALDEN  BRISK", Language::US, "ALDEN  BRISK"},
        {"title_ger2", "ALDEN", Language::JP, "ALDEN"},
        {"title_uk1", "ALDEN  BRISK", Language::FR, "ALDEN  BRISK"},
    };
    for (const MapLineCase& c : cases) {
        EXPECT_EQ(dealer_map_maker_line(c.element, c.line, c.language), c.expected)
            << c.element << " '" << c.line << "'";
    }
}

}  // namespace
}  // namespace trov::game
