/*
 * Pages through the kanji codes as a grid, 24 to a row, each glyph copied straight from its atlas.
 * update() keeps the top row in range by last_kanji_row() and flips the caller's variant; draw()
 * turns that row back into an index into the same code list. Both calls therefore need the same
 * list.
 */
#include "screens/text_fonts/kanji_view.h"

#include <SDL3/SDL_render.h>

#include <algorithm>

#include "app/ui/colors.h"
#include "app/ui/input/menu_input.h"
#include "app/ui/ui.h"
#include "core/text/strings.h"
#include "text/game_fonts.h"
#include "text/kanji_font.h"

namespace trov {
namespace {

constexpr std::size_t kPerRow = 24;
constexpr int kShownRows = 11;
constexpr int kPageRows = 12;

}  // namespace

int last_kanji_row(std::size_t codes) {
    // Rounds up to whole rows: 100 codes make 123 / 24 = 5 rows, so the last is row 4. No codes
    // give row 0, which keeps the clamp in update() valid.
    const std::size_t rows = (codes + kPerRow - 1) / kPerRow;
    return rows > 0 ? static_cast<int>(rows - 1) : 0;
}

void KanjiView::update(const MenuInput& input, std::size_t codes, int& variant) {
    int step = input.vertical();
    if (input.was_pressed(PadButton::L1)) {
        step -= kPageRows;
    } else if (input.was_pressed(PadButton::R1)) {
        step += kPageRows;
    }
    row = std::clamp(row + step, 0, last_kanji_row(codes));
    if (input.was_pressed(PadButton::Cross)) {
        variant = 1 - variant;
    }
}

void KanjiView::draw(Ui& ui, text::GameFonts& fonts, const std::vector<std::uint16_t>& codes,
                     int variant) const {
    const text::KanjiFont* kanji = fonts.kanji();
    if (!kanji) {
        ui.text_center(150, "No kanji font", colors::kBad);
        return;
    }
    ui.text(8, 26,
            strprintf("%s: %zu glyphs, %zu codes, variant %d", kanji->name.c_str(),
                      kanji->glyph_count, codes.size(), variant),
            colors::kAccent);
    const auto shown = static_cast<text::FontVariant>(variant);
    for (int i = 0; i < kShownRows; ++i) {
        const std::size_t first = static_cast<std::size_t>(row + i) * kPerRow;
        const float y = 40 + 24 * static_cast<float>(i);
        bool first_drawn = false;
        // The second test ends a part-filled last row and skips rows past the end.
        for (std::size_t j = 0; j < kPerRow && first + j < codes.size(); ++j) {
            SDL_FRect source{};
            SDL_Texture* atlas = fonts.kanji_texture(codes[first + j], shown, source);
            // A code without a texture leaves its cell blank, so the others keep their columns.
            if (!atlas) {
                continue;
            }
            first_drawn |= j == 0;
            SDL_SetTextureColorMod(atlas, 255, 255, 255);
            SDL_SetTextureAlphaMod(atlas, 255);
            const SDL_FRect target{8 + 24 * static_cast<float>(j), y, 22, 22};
            SDL_RenderTexture(ui.renderer, atlas, &source, &target);
        }
        // The label names the row's first code, so it appears only when that glyph was drawn. This
        // also keeps codes[first] within the list.
        if (first_drawn) {
            ui.text(592, y + 7, strprintf("%04X", codes[first]), colors::kDim);
        }
    }
    ui.footer(
        "{Up/Down}: scroll  {L1}/{R1}: page  {Cross}: variant  {Square}: mode  {Triangle}: back");
}

}  // namespace trov
