#pragma once

#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

#include "text/jis_table.h"
#include "text/kanji_font.h"
#include "text/latin_font.h"

/// Turns text into glyphs and places them, without any renderer. `kanji` and `jis` may be null.
namespace trov::text {

struct GlyphRef {
    enum class Kind : std::uint8_t { latin, kanji };
    Kind kind = Kind::latin;
    std::uint16_t code = 0;  ///< a font code or a JIS code

    bool operator==(const GlyphRef&) const = default;
};

/// Which point of the text stands at the anchor.
enum class HAlign : std::uint8_t { left, centre, right };
enum class VAlign : std::uint8_t { baseline, top, middle, bottom };

struct LayoutOptions {
    float scale_x = 1;  ///< screen units per texel
    float scale_y = 1;
    float spacing = 0;  ///< after every glyph, in screen units
    float line_gap = 0;
    HAlign halign = HAlign::left;
    VAlign valign = VAlign::baseline;
};

struct TextBox {
    float x = 0;
    float y = 0;
    float width = 0;
    float height = 0;
};

struct PlacedGlyph {
    GlyphRef ref;
    TextBox box;
    /// In texels of the font's page, or of a kanji's cell.
    std::uint16_t source_x = 0;
    std::uint16_t source_y = 0;
    std::uint16_t source_width = 0;
    std::uint16_t source_height = 0;
};

struct TextLayout {
    std::vector<PlacedGlyph> glyphs;
    TextBox box;
    int lines = 1;
};

/// A character that neither font has becomes a question mark.
std::vector<GlyphRef> map_unicode(std::u32string_view text, const LatinFont& font,
                                  const KanjiFont* kanji, const JisTable* jis);
std::vector<GlyphRef> map_game_text(std::string_view text);
/// The same for UTF-8 and for the game's encoding, into `refs`, whose room is reused, so that text
/// drawn every frame costs no allocation.
void map_utf8(std::string_view text, const LatinFont& font, const KanjiFont* kanji,
              const JisTable* jis, std::vector<GlyphRef>& refs);
void map_game_text(std::string_view text, std::vector<GlyphRef>& refs);

/// A carriage return goes back to the start of the same line, which the HUD uses to overprint.
TextLayout layout_text(std::span<const GlyphRef> refs, const LatinFont& font,
                       const KanjiFont* kanji, float anchor_x, float anchor_y,
                       const LayoutOptions& options);
/// The same into `layout`, whose glyphs' room is reused.
void layout_text(std::span<const GlyphRef> refs, const LatinFont& font, const KanjiFont* kanji,
                 float anchor_x, float anchor_y, const LayoutOptions& options, TextLayout& layout);

}  // namespace trov::text
