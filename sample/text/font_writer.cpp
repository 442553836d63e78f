/*
 * Packs fonts into one binary file. For each font, arrange places the glyphs on a page 256 texels
 * wide, write_font appends the glyph table, profiles, name and record, and write_pages draws the
 * pages from the same cells, so that the table's coordinates match the picture. An offset is known
 * only once its target is reached, so room for it is reserved first and patched later.
 */
#include "sample/text/font_writer.h"

#include <algorithm>
#include <array>
#include <bit>

#include "core/bytes/byte_writer.h"
#include "sample/kit/texture_set.h"

namespace trov::sample {
namespace {

/// A glyph's x on its page is one byte.
constexpr int kPageWidth = 256;
/// Room for the outline, which belongs to the glyph's rectangle.
constexpr int kRim = 1;
constexpr int kGap = 1;
constexpr int kProfileRows = 8;
constexpr std::size_t kHeaderSize = 32;
// Must match the offsets in write_glyph: six single bytes, a 16-bit y and two 32-bit profile
// offsets.
constexpr std::size_t kGlyphSize = 16;

using Profile = std::array<std::uint8_t, kProfileRows>;

struct Cell {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
};

/// Shelves of glyphs in code order.
std::map<std::uint16_t, Cell> arrange(const FontDescription& font) {
    std::map<std::uint16_t, Cell> cells;
    int x = 0;
    int y = 0;
    int next_shelf = 0;
    for (const auto& [code, glyph] : font.glyphs) {
        if (glyph.ink.pixels.empty()) {
            // A glyph without ink takes no room on the page but still needs a cell, because
            // write_font calls cells.at for every glyph.
            cells[code] = {};
            continue;
        }
        const int width = static_cast<int>(glyph.ink.width) + 2 * kRim;
        const int height = static_cast<int>(glyph.ink.height) + 2 * kRim;
        // Ink 10 wide makes a cell of 12, and the next cell starts 13 further on. At x = 250 that
        // cell would end at 262, so it opens a new shelf below the tallest cell so far.
        if (x + width > kPageWidth) {
            x = 0;
            y = next_shelf;
        }
        cells[code] = {x, y, width, height};
        x += width + kGap;
        next_shelf = std::max(next_shelf, y + height + kGap);
    }
    return cells;
}

Bytes write_pages(const FontDescription& font, const std::map<std::uint16_t, Cell>& cells) {
    unsigned rows = 8;
    for (const auto& [code, cell] : cells) {
        rows = std::max<unsigned>(rows, cell.y + cell.height);
    }
    // The height is rounded up to a power of two, so 70 used rows make a page of 128.
    Picture page(kPageWidth, std::bit_ceil(rows), rgb(0xFFFFFF, 0));
    for (const auto& [code, cell] : cells) {
        page.paste(font.glyphs.at(code).ink, cell.x + kRim, cell.y + kRim);
    }
    if (font.outlined_first) {
        return texture_set_of({outlined(page), page});
    }
    return texture_set_of({page, outlined(page)});
}

/// Half the room beside the ink in each band of the line, and never much. A row of ink also counts
/// for the bands next to it, so that glyphs do not touch at their corners.
Profile profile_of(const FontDescription& font, const Glyph& glyph, bool right_side) {
    Profile profile;
    // Bands with no ink near them keep this limit, 1 texel at size 16.
    profile.fill(font.size / 10);
    for (std::uint32_t y = 0; y < glyph.ink.height; ++y) {
        // With ascent 15 and line height 19, a row 12 above the baseline falls in band 3 * 8 / 19
        // = 1. Ink outside the line can give a band out of range, which the loop over the rows
        // clips.
        const int band =
            (font.ascent + glyph.top + static_cast<int>(y)) * kProfileRows / font.line_height;
        for (std::uint32_t x = 0; x < glyph.ink.width; ++x) {
            if (rgba_alpha(glyph.ink.at(x, y)) < 48) {
                continue;
            }
            const std::uint32_t room = (right_side ? glyph.ink.width - 1 - x : x) / 2;
            for (int row = std::max(band - 1, 0); row <= band + 1 && row < kProfileRows; ++row) {
                profile[row] = std::min<std::uint32_t>(profile[row], room);
            }
        }
    }
    return profile;
}

/// The table's entry is at `at`; profiles go to the end of the file.
void write_glyph(ByteWriter& out, std::size_t at, const FontDescription& font, const Glyph& glyph,
                 Cell cell) {
    // The stored left and advance count from the cell's edge, not the ink's: left 0 and advance 9
    // become -1 and 10.
    const int left = cell.width == 0 ? 0 : glyph.left - kRim;
    out.patch<std::int8_t>(at, left);
    out.patch<std::int8_t>(at + 1, glyph.top - kRim);
    out.patch<std::uint8_t>(at + 2, cell.width);
    out.patch<std::uint8_t>(at + 3, cell.height);
    out.patch<std::uint8_t>(at + 4, std::max(glyph.advance - left, 0));
    out.patch<std::uint8_t>(at + 5, cell.x);
    out.patch_u16(at + 6, cell.y);
    // Without kerning both offsets stay zero, as the table was reserved.
    if (glyph.kerned) {
        out.patch_u32(at + 8, out.size());
        out.bytes(profile_of(font, glyph, false));
        out.patch_u32(at + 12, out.size());
        out.bytes(profile_of(font, glyph, true));
    }
}

/// Returns the offset of the font's record.
std::size_t write_font(ByteWriter& out, const FontDescription& font,
                       const std::map<std::uint16_t, Cell>& cells) {
    // The font needs at least one glyph. Codes between the first and the last that have none keep
    // a zeroed entry.
    const std::uint16_t first = font.glyphs.begin()->first;
    const std::uint16_t last = font.glyphs.rbegin()->first;
    const std::size_t table = out.size();
    out.zeros(kGlyphSize * (last - first + 1));
    for (const auto& [code, glyph] : font.glyphs) {
        write_glyph(out, table + kGlyphSize * (code - first), font, glyph, cells.at(code));
    }
    const std::size_t name = out.size();
    out.cstring(font.name);
    out.align(4);

    const std::size_t record = out.size();
    out.u32(name);
    out.u32(table);
    out.u16(first);
    out.u16(last);
    out.u8(font.size);
    out.u8(font.line_height);
    out.s8(font.ascent);
    out.u8(kProfileRows);
    out.u8(font.size);  // the box of a kanji, which sits a little below the baseline
    out.u8(font.size);
    out.s8(0);
    // Size 16 gives -14, so a box 16 high ends 2 below the baseline.
    out.s8(font.size / 8 - font.size);
    return record;
}

}  // namespace

Bytes write_font_file(const std::vector<FontDescription>& fonts) {
    const std::size_t records = kHeaderSize;
    const std::size_t textures = records + 4 * fonts.size();
    ByteWriter out;
    out.text("FT01");
    out.pad_to(16);
    out.u32(fonts.size());
    out.u32(records);
    out.u32(textures);
    // With two fonts the record offsets are at 32, the page offsets at 40, and the first font's
    // data starts at 48.
    out.pad_to(textures + 4 * fonts.size());
    for (std::size_t i = 0; i < fonts.size(); ++i) {
        const std::map<std::uint16_t, Cell> cells = arrange(fonts[i]);
        out.patch_u32(records + 4 * i, write_font(out, fonts[i], cells));
        out.align(16);
        out.patch_u32(textures + 4 * i, out.size());
        out.bytes(write_pages(fonts[i], cells));
    }
    return out.take();
}

}  // namespace trov::sample
