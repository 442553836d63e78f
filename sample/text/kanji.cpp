/*
 * Builds a small kanji font and the table that maps its codes to Unicode. Both writers walk the
 * one list from sample_kanji, whose order fixes the cell numbers of the font and the slots of the
 * table. Glyphs are drawn as strokes and stored as 4-bit shades, which the two palettes turn into
 * colours.
 */
#include "sample/text/kanji.h"

#include <algorithm>
#include <array>

#include "core/bytes/byte_writer.h"
#include "sample/kit/picture.h"

namespace trov::sample {
namespace {

constexpr int kCell = 22;
// Two texels share a byte, so 22 * 22 texels take 242 bytes.
constexpr std::size_t kCellBytes = kCell * kCell / 2;
constexpr std::size_t kShades = 16;

/// From (x, y) to (x, y), in texels.
using Strokes = std::vector<std::array<float, 4>>;

struct Kanji {
    std::uint16_t jis;
    char16_t unicode;
    Strokes strokes;
};

Strokes boxed(float left, float top, float right, float bottom, Strokes more = {}) {
    more.push_back({left, top, right, top});
    more.push_back({left, bottom, right, bottom});
    more.push_back({left, top, left, bottom});
    more.push_back({right, top, right, bottom});
    return more;
}

/// In code order.
const std::vector<Kanji>& sample_kanji() {
    // write_kanji_font takes its code range from the first and last entries, so a new kanji must
    // keep the codes ascending.
    static const std::vector<Kanji> kKanji = {
        {0x306C, u'一', {{2, 11, 20, 11}}},
        {0x3B30, u'三', {{4, 4, 18, 4}, {5, 11, 17, 11}, {2, 18, 20, 18}}},
        {0x3B33, u'山', {{11, 2, 11, 19}, {3, 8, 3, 19}, {19, 8, 19, 19}, {3, 19, 19, 19}}},
        {0x3C56, u'車',
         boxed(5, 7, 17, 14,
               {{3, 4, 19, 4}, {5, 10.5f, 17, 10.5f}, {2, 17, 20, 17}, {11, 1, 11, 21}})},
        {0x3D3D, u'十', {{2, 9, 20, 9}, {11, 2, 11, 20}}},
        {0x467C, u'日', boxed(5, 3, 17, 19, {{5, 11, 17, 11}})},
    };
    return kKanji;
}

void write_cell(ByteWriter& out, const Strokes& strokes) {
    Picture cell(kCell, kCell);
    for (const auto& [x0, y0, x1, y1] : strokes) {
        cell.draw_line({x0, y0}, {x1, y1}, 1.8f, rgb(0xFFFFFF));
    }
    for (std::size_t i = 0; i < cell.pixels.size(); i += 2) {
        // The first texel goes in the low half: alphas 255 and 128 give 0x0F | 0x80 = 0x8F.
        out.u8(rgba_alpha(cell.pixels[i]) >> 4 | (rgba_alpha(cell.pixels[i + 1]) & 0xF0));
    }
}

/// The second palette shows faint coverage as a dark rim. On the console 0x80 is opaque.
void write_palettes(ByteWriter& out) {
    for (std::size_t shade = 0; shade < kShades; ++shade) {
        out.u32(pack_rgba(255, 255, 255, shade * 0x80 / 15));
    }
    for (std::size_t shade = 0; shade < kShades; ++shade) {
        // Shade 1 is grey 17 at alpha 32, while shade 4 is still a dark 68 but already opaque at
        // 128.
        out.u32(
            pack_rgba(17 * shade, 17 * shade, 17 * shade, std::min<std::size_t>(shade * 32, 0x80)));
    }
}

}  // namespace

Bytes write_kanji_font() {
    constexpr std::size_t kBlockTableAt = 28;
    constexpr std::size_t kBlockAt = 32;
    // The block record, from `first` to the offset of the name, takes 24 bytes; a new field there
    // must move the palettes too.
    constexpr std::size_t kPalettesAt = kBlockAt + 24;
    constexpr std::size_t kIndexAt = kPalettesAt + 2 * 4 * kShades;
    const std::uint16_t first = sample_kanji().front().jis;
    const std::uint16_t last = sample_kanji().back().jis;
    // The index has a 16-bit slot for each code in the range, with or without a kanji: 0x306C to
    // 0x467C makes 5649 slots.
    const std::size_t glyphs_at = kIndexAt + 2 * (last - first + 1);

    ByteWriter out;
    out.text("KNJI");
    out.pad_to(16);
    out.u16(1);  // blocks
    out.u16(2);  // palettes
    out.u32(kBlockTableAt);
    out.u32(kPalettesAt);
    out.u32(kBlockAt);

    out.u16(first);
    out.u16(last);
    out.u32(glyphs_at);
    out.u32(kCellBytes);
    out.u16(kCell);
    out.u16(kCell);
    out.u32(kIndexAt);
    out.u32(glyphs_at + (sample_kanji().size() + 1) * kCellBytes);  // the name
    write_palettes(out);

    out.pad_to(glyphs_at);
    // Cell 0 is the box, so index slots left at zero show it. The kanji count from 1, in the order
    // in which their cells are written.
    write_cell(out, boxed(3, 3, 19, 19));
    std::uint16_t number = 1;
    for (const Kanji& kanji : sample_kanji()) {
        out.patch_u16(kIndexAt + 2 * (kanji.jis - first), number++);
        write_cell(out, kanji.strokes);
    }
    out.cstring("strokes22");
    return out.take();
}

Bytes write_jis_table() {
    constexpr std::size_t kRangesAt = 16;
    const std::size_t count = sample_kanji().size();
    ByteWriter out;
    out.text("UTBL");
    out.u16(count);  // one range and one slot for each
    out.u16(count);
    out.u32(kRangesAt);
    out.u32(kRangesAt + 4 * count);
    for (std::size_t slot = 0; slot < count; ++slot) {
        out.u16(sample_kanji()[slot].jis);
        // The slot is a position in the Unicode array that follows: 0x3B30 has slot 1, where u'三'
        // stands.
        out.u16(slot);
    }
    for (const Kanji& kanji : sample_kanji()) {
        out.u16(kanji.unicode);
    }
    return out.take();
}

}  // namespace trov::sample
