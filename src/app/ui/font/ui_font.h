#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace trov {

enum class FontFace : std::uint8_t { body, title, prompt, borrowed };

/// The interface's built-in faces. Sizes are em sizes in the caller's units. Main thread only.
namespace ui_font {

/// Whether the body and the title face loaded.
bool available();
bool prompts_available();

float cap_height(FontFace face, float size);
float width(FontFace face, float size, std::string_view line);
/// Whether the body face shows the text without falling back to '?'.
bool can_draw(std::string_view line);

/// A glyph of the prompt face as text. Such glyphs travel as code points of the private plane 15,
/// so they can stand anywhere in ordinary text.
std::string prompt_glyph(unsigned code);

/// A glyph image lent by another part of the program for a character the faces lack.
struct BorrowedGlyph {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> pixels;  ///< coverage by rows; empty for a glyph that only advances
};
using BorrowedFont = std::function<std::optional<BorrowedGlyph>(std::uint32_t code)>;

/// Installs the lender of glyphs; an empty function removes it.
void set_borrowed_font(BorrowedFont provider);

/// The image resampled to w by h coverage bytes.
std::vector<std::uint8_t> resize_glyph(const BorrowedGlyph& glyph, int w, int h);

}  // namespace ui_font
}  // namespace trov
