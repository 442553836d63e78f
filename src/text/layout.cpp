/*
 * Works in two steps: the map functions turn text into GlyphRefs, and layout_text turns those into
 * placed boxes. A Typesetter first sets the glyphs from a baseline at (0, 0) and measures them.
 * Alignment needs that width and height, so layout_text moves the boxes to the anchor only
 * afterwards. Line controls travel along as latin refs until the Typesetter acts on them.
 */
#include "text/layout.h"

#include <algorithm>
#include <utility>

#include "core/text/utf8.h"
#include "text/codec.h"

namespace trov::text {
namespace {

using Kind = GlyphRef::Kind;

bool is_line_control(char32_t code) {
    return code == '\r' || code == '\n';
}

// Tries the Latin font first, then the kanji font, and falls back to a question mark. has_glyph
// refuses the kanji font's placeholder, so a missing character becomes '?' here, while refs from
// game text skip this test and can still show the placeholder.
GlyphRef glyph_for(char32_t character, const LatinFont& font, const KanjiFont* kanji,
                   const JisTable* jis) {
    const std::uint16_t code = unicode_to_font_code(character);
    const FontGlyph* glyph = code == kNoFontCode ? nullptr : font.glyph(code);
    if (is_line_control(character) || (glyph && glyph->defined())) {
        return {Kind::latin, code};
    }
    const std::uint16_t jis_code = kanji && jis ? jis->from_unicode(character) : 0;
    if (jis_code != 0 && kanji->has_glyph(jis_code)) {
        return {Kind::kanji, jis_code};
    }
    return {Kind::latin, '?'};
}

/// Sets glyphs one after another, with the first baseline starting at (0, 0).
class Typesetter {
public:
    /// Sets into `layout`, emptied first.
    Typesetter(const LatinFont& font, const KanjiFont* kanji, const LayoutOptions& options,
               TextLayout& layout)
        : font_(font),
          kanji_(kanji),
          options_(options),
          line_step_(font.line_height * options.scale_y + options.line_gap),
          layout_(layout) {
        layout_.glyphs.clear();
        layout_.box = {};
        layout_.lines = 1;
    }

    void add(GlyphRef ref) {
        // Cleared for every ref and set again only by add_latin, so kerning applies between direct
        // Latin neighbours. A kanji, a line control or a code outside the font's range in between
        // stops it.
        const FontGlyph* previous = std::exchange(previous_, nullptr);
        if (ref.kind == Kind::kanji) {
            add_kanji(ref);
        } else if (is_line_control(ref.code)) {
            break_line(ref.code == '\n');
        } else if (const FontGlyph* glyph = font_.glyph(ref.code)) {
            add_latin(ref, *glyph,
                      previous ? static_cast<int>(font_.kerning(*previous, *glyph)) : 0);
        }
    }

    // The last line has no break after it, so its width is still in pen_. Line height 20, gap 4
    // and 3 lines at scale 1 give 20 + 24 * 2 = 68, with no gap below the last line.
    void finish() {
        layout_.box.width = std::max(widest_, pen_);
        layout_.box.height =
            font_.line_height * options_.scale_y + line_step_ * (layout_.lines - 1);
    }

private:
    TextBox box_at(int x, int y, int width, int height) const {
        return {x * options_.scale_x + pen_, y * options_.scale_y + baseline_,
                width * options_.scale_x, height * options_.scale_y};
    }

    // Without a kanji font the ref takes no room. With a font that has no glyph for the code,
    // nothing is placed but the pen still moves on.
    void add_kanji(GlyphRef ref) {
        if (!kanji_) {
            return;
        }
        const TextBox box =
            box_at(font_.kanji_x, font_.kanji_y, font_.kanji_width, font_.kanji_height);
        if (kanji_->index_of(ref.code) >= 0) {
            layout_.glyphs.push_back({ref, box, 0, 0,
                                      static_cast<std::uint16_t>(kanji_->cell_width),
                                      static_cast<std::uint16_t>(kanji_->cell_height)});
        }
        pen_ = box.x + box.width + options_.spacing;
    }

    void add_latin(GlyphRef ref, const FontGlyph& glyph, int kerning) {
        const TextBox box =
            box_at(glyph.x_offset - kerning, glyph.y_offset, glyph.width, glyph.height);
        if (glyph.width != 0 && glyph.height != 0) {
            layout_.glyphs.push_back(
                {ref, box, glyph.texture_x, glyph.texture_y, glyph.width, glyph.height});
        }
        // The pen continues from the box, so offset and kerning also shift what follows on the
        // line. From pen 100 with offset 1, kerning 3, advance 10, scale 2 and spacing 1, the box
        // starts at 96 and the pen ends at 117.
        pen_ = box.x + glyph.advance * options_.scale_x + options_.spacing;
        previous_ = &glyph;
    }

    void break_line(bool feed) {
        // Text after a carriage return may be shorter than what it overprints, so the width is
        // saved before the pen goes back.
        widest_ = std::max(widest_, pen_);
        pen_ = 0;
        if (feed) {
            baseline_ += line_step_;
            ++layout_.lines;
        }
    }

    const LatinFont& font_;
    const KanjiFont* kanji_;
    const LayoutOptions& options_;
    const float line_step_;
    TextLayout& layout_;
    const FontGlyph* previous_ = nullptr;
    float pen_ = 0;
    float baseline_ = 0;
    float widest_ = 0;
};

float left_edge(HAlign align, float anchor, float width) {
    switch (align) {
    case HAlign::centre:
        return anchor - width / 2;
    case HAlign::right:
        return anchor - width;
    default:
        return anchor;
    }
}

// Ascent and height are in screen units, and y grows downward. With anchor 100, ascent 16 and
// height 40, middle gives 96, so the text spans 80 to 120; bottom gives 76, so it spans 60 to 100.
float first_baseline(VAlign align, float anchor, float ascent, float height) {
    switch (align) {
    case VAlign::top:
        return anchor + ascent;
    case VAlign::middle:
        return anchor + ascent - height / 2;
    case VAlign::bottom:
        return anchor + ascent - height;
    default:
        return anchor;
    }
}

}  // namespace

std::vector<GlyphRef> map_unicode(std::u32string_view text, const LatinFont& font,
                                  const KanjiFont* kanji, const JisTable* jis) {
    std::vector<GlyphRef> refs;
    refs.reserve(text.size());
    for (const char32_t character : text) {
        refs.push_back(glyph_for(character, font, kanji, jis));
    }
    return refs;
}

std::vector<GlyphRef> map_game_text(std::string_view text) {
    std::vector<GlyphRef> refs;
    map_game_text(text, refs);
    return refs;
}

void map_utf8(std::string_view text, const LatinFont& font, const KanjiFont* kanji,
              const JisTable* jis, std::vector<GlyphRef>& refs) {
    refs.clear();
    refs.reserve(text.size());
    for (std::size_t position = 0; position < text.size();) {
        refs.push_back(glyph_for(utf8::next(text, position), font, kanji, jis));
    }
}

void map_game_text(std::string_view text, std::vector<GlyphRef>& refs) {
    refs.clear();
    refs.reserve(text.size());
    while (const std::optional<GameChar> character = take_game_char(text)) {
        // Undefined characters are dropped here, not turned into question marks.
        if (character->kind != GameChar::Kind::undefined) {
            refs.push_back({character->kind == GameChar::Kind::kanji ? Kind::kanji : Kind::latin,
                            character->code});
        }
    }
}

TextLayout layout_text(std::span<const GlyphRef> refs, const LatinFont& font,
                       const KanjiFont* kanji, float anchor_x, float anchor_y,
                       const LayoutOptions& options) {
    TextLayout layout;
    layout_text(refs, font, kanji, anchor_x, anchor_y, options, layout);
    return layout;
}

void layout_text(std::span<const GlyphRef> refs, const LatinFont& font, const KanjiFont* kanji,
                 float anchor_x, float anchor_y, const LayoutOptions& options, TextLayout& layout) {
    Typesetter typesetter(font, kanji, options, layout);
    for (const GlyphRef ref : refs) {
        typesetter.add(ref);
    }
    typesetter.finish();

    const float ascent = font.ascent * options.scale_y;
    const float x = left_edge(options.halign, anchor_x, layout.box.width);
    const float y = first_baseline(options.valign, anchor_y, ascent, layout.box.height);
    for (PlacedGlyph& glyph : layout.glyphs) {
        glyph.box.x += x;
        glyph.box.y += y;
    }
    layout.box.x = x;
    layout.box.y = y - ascent;
}

}  // namespace trov::text
