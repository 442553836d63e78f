/*
 * Reads kanji fonts in two formats, KNJI and KFT0, into one form: blocks that map runs of codes to
 * glyph numbers, and a single array of glyphs of equal size with 4 bits a pixel.
 * `KanjiFont::parse` then finds the glyph that stands in for missing characters and makes sure
 * there is a palette. Lookups go through `index_of`, and `render` turns a glyph into colours.
 */
#include "text/kanji_font.h"

#include <algorithm>

#include "core/bytes/budget.h"
#include "core/bytes/byte_reader.h"
#include "core/color/rgba.h"
#include "text/jis_table.h"

namespace trov::text {
namespace {

constexpr std::size_t kBlockHeaderSize = 24;
constexpr std::size_t kMinPlaceholderUses = 65;

constexpr std::uint32_t kKft0Cell = 22;
constexpr std::size_t kKft0IndexAt = 8;
// The index has two bytes for each place in the grid, 17672 in all, so the glyphs start at 17680.
constexpr std::size_t kKft0GlyphsAt = kKft0IndexAt + 2 * kJisSide * kJisSide;

// Two pixels share a byte, and an odd width is padded to a whole one: 22 pixels take 11 bytes, 23
// take 12.
constexpr std::uint32_t row_bytes(std::uint32_t cell_width) {
    return (cell_width + 1) / 2;
}

/// On the console 0x80 is opaque.
KanjiFont::Palette read_palette(ByteSpan data, std::uint64_t offset) {
    auto palette = read_le<KanjiFont::Palette>(data, offset);
    for (std::uint32_t& colour : palette) {
        // Doubling brings the console's range to 0 to 255: 0x40 becomes 0x80, and 0x80 would be
        // 256 and is capped.
        colour = with_alpha(colour, std::min(2 * rgba_alpha(colour), 255));
    }
    return palette;
}

void read_block(KanjiFont& font, ByteSpan data, std::uint32_t offset, Budget& budget) {
    ByteReader in(slice(data, offset, kBlockHeaderSize));
    KanjiFont::Block block{in.u16(), in.u16(), {}};
    const std::uint32_t glyphs_at = in.u32();
    const std::uint32_t glyph_size = in.u32();
    const std::uint32_t width = in.u16();
    const std::uint32_t height = in.u16();
    const std::uint32_t index_at = in.u32();
    const std::uint32_t name_at = in.u32();
    // A glyph may be larger than its rows need, but not smaller, or `render` would read beyond it.
    // With neither side zero this also keeps `glyph_size` above 0 for the division below.
    if (block.last_code < block.first_code || width == 0 || height == 0 ||
        std::max(width, height) > KanjiFont::kMaxCellSide ||
        glyph_size < row_bytes(width) * height) {
        throw FormatError("bad KNJI block");
    }
    // The first block sets the cell for the whole font. Later ones must match, because glyphs are
    // found by multiplying their number by one common size.
    if (font.blocks.empty()) {
        font.cell_width = width;
        font.cell_height = height;
        font.glyph_size = glyph_size;
        font.name = name_at != 0 ? read_font_name(data, name_at) : "";
    } else if (width != font.cell_width || height != font.cell_height ||
               glyph_size != font.glyph_size) {
        throw FormatError("KNJI blocks with differing cell sizes are not supported");
    }

    // Each block numbers its glyphs from 0 in its own data. Once the data is appended, the numbers
    // move up by the glyphs already there: after 300 of them, 5 becomes 305.
    const std::size_t earlier_glyphs = font.glyph_bytes.size() / glyph_size;
    std::uint64_t owned = 0;
    ByteReader numbers(slice(data, index_at));
    // The counter is wider than 16 bits, so that a block ending at 0xFFFF still ends the loop.
    for (unsigned code = block.first_code; code <= block.last_code; ++code) {
        const std::uint16_t number = numbers.u16();
        // The header gives no glyph count, so the highest number used decides how much data the
        // block takes.
        owned = std::max<std::uint64_t>(owned, number + 1u);
        block.glyphs.push_back(static_cast<std::uint16_t>(number + earlier_glyphs));
    }
    const ByteSpan glyphs =
        ByteReader(data, "KNJI glyph data out of range").seek(glyphs_at).bytes(owned * glyph_size);
    // Charged before the copy, and from one budget for all blocks, since several may point at the
    // same data and their copies add up.
    budget.spend(glyphs.size() + 2 * block.glyphs.size());
    font.glyph_bytes.insert(font.glyph_bytes.end(), glyphs.begin(), glyphs.end());
    font.blocks.push_back(std::move(block));
}

KanjiFont parse_knji(ByteSpan data) {
    const std::size_t block_count = read_u16(data, 16);
    const std::size_t palette_count = read_u16(data, 18);
    const std::uint64_t blocks_at = read_u32(data, 20);
    const std::uint64_t palettes_at = read_u32(data, 24);
    KanjiFont font;
    for (std::size_t i = 0; i < palette_count; ++i) {
        font.palettes.push_back(read_palette(data, palettes_at + i * sizeof(KanjiFont::Palette)));
    }
    Budget budget(kParseLimit, "KNJI font too large");
    for (std::size_t i = 0; i < block_count; ++i) {
        read_block(font, data, read_u32(data, blocks_at + 4 * i), budget);
    }
    return font;
}

KanjiFont parse_kft0(ByteSpan data) {
    KanjiFont font;
    font.name = "KFT0";
    font.cell_width = font.cell_height = kKft0Cell;
    font.glyph_size = read_u16(data, 4);
    // Has to come before the `subspan`, which needs that many bytes, and it keeps the glyph size
    // from being 0 in the division below.
    if (data.size() < kKft0GlyphsAt || font.glyph_size < row_bytes(kKft0Cell) * kKft0Cell) {
        throw FormatError("bad KFT0 header");
    }
    font.glyph_bytes = to_bytes(data.subspan(kKft0GlyphsAt));
    // One block spans the whole grid, including codes between the rows such as 0x217F. Those get
    // `kNoGlyph`, so that a code's distance from the first remains its position.
    KanjiFont::Block& block = font.blocks.emplace_back(KanjiFont::Block{0x2121, 0x7E7E, {}});
    for (unsigned code = block.first_code; code <= block.last_code; ++code) {
        const std::uint16_t number = is_jis_code(code)
                                         ? read_u16(data, kKft0IndexAt + 2 * jis_index(code))
                                         : KanjiFont::kNoGlyph;
        block.glyphs.push_back(
            number < font.glyph_bytes.size() / font.glyph_size ? number : KanjiFont::kNoGlyph);
    }
    return font;
}

// Fonts may point many codes at one picture for what they lack. A glyph used by 65 or more valid
// codes is taken for that picture, the highest number if there are several; -1 means none. `uses`
// never reaches `kNoGlyph`, so codes without a glyph do not count.
int find_placeholder(const KanjiFont& font) {
    std::vector<std::size_t> uses(std::min<std::size_t>(font.glyph_count, KanjiFont::kNoGlyph));
    int placeholder = -1;
    for (const KanjiFont::Block& block : font.blocks) {
        for (std::size_t i = 0; i < block.glyphs.size(); ++i) {
            const std::uint16_t number = block.glyphs[i];
            if (is_jis_code(block.first_code + i) && number < uses.size() &&
                ++uses[number] >= kMinPlaceholderUses) {
                placeholder = std::max<int>(placeholder, number);
            }
        }
    }
    return placeholder;
}

KanjiFont::Palette white_ramp() {
    KanjiFont::Palette palette;
    for (std::size_t i = 0; i < palette.size(); ++i) {
        // 17 * 15 is 255, so the 16 steps run evenly from transparent to opaque.
        palette[i] = pack_rgba(255, 255, 255, 17 * i);
    }
    return palette;
}

}  // namespace

KanjiFont KanjiFont::parse(ByteSpan data) {
    if (!has_magic(data, "KNJI") && !has_magic(data, "KFT0")) {
        throw FormatError("not a kanji font");
    }
    KanjiFont font = has_magic(data, "KNJI") ? parse_knji(data) : parse_kft0(data);
    // Must precede `find_placeholder`, which sizes its counters by it.
    font.glyph_count = font.glyph_size == 0 ? 0 : font.glyph_bytes.size() / font.glyph_size;
    font.placeholder = find_placeholder(font);
    // `render` takes the last palette for a variant beyond the end, and so relies on there being
    // at least one.
    if (font.palettes.empty()) {
        font.palettes.push_back(white_ramp());
    }
    return font;
}

// The first block that covers the code decides, even when its entry has no glyph.
int KanjiFont::index_of(std::uint16_t code) const {
    for (const Block& block : blocks) {
        if (code >= block.first_code && code <= block.last_code) {
            const std::uint16_t number = block.glyphs[code - block.first_code];
            return number != kNoGlyph && number < glyph_count ? number : -1;
        }
    }
    return -1;
}

// The placeholder does not count as a glyph here, but `render` still draws it.
bool KanjiFont::has_glyph(std::uint16_t code) const {
    const int index = index_of(code);
    return index >= 0 && index != placeholder;
}

bool KanjiFont::render(std::uint16_t code, FontVariant variant, std::uint32_t* pixels) const {
    const int index = index_of(code);
    if (index < 0) {
        return false;
    }
    const Palette& palette = palettes[std::min<std::size_t>(variant, palettes.size() - 1)];
    const std::uint8_t* row = glyph_bytes.data() + static_cast<std::size_t>(index) * glyph_size;
    for (std::uint32_t y = 0; y < cell_height; ++y, row += row_bytes(cell_width)) {
        // The low half of a byte is the left pixel: 0x3A gives colour 10, then colour 3.
        for (std::uint32_t x = 0; x < cell_width; ++x) {
            *pixels++ = palette[(row[x / 2] >> (x % 2 * 4)) & 0xF];
        }
    }
    return true;
}

std::vector<std::uint16_t> KanjiFont::codes() const {
    std::vector<std::uint16_t> real;
    for (const Block& block : blocks) {
        for (unsigned code = block.first_code; code <= block.last_code; ++code) {
            if (is_jis_code(code) && has_glyph(code)) {
                real.push_back(code);
            }
        }
    }
    return real;
}

}  // namespace trov::text
