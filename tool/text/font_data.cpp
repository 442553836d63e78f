/*
 * Loads the fonts that the text commands draw with, and paints laid-out text into a picture in
 * memory. A layout is drawn glyph by glyph, with Latin glyphs taken from the page of the wanted
 * variant and kanji rendered into a small cell first. Both are scaled to their box, and each pixel
 * goes through one blend that clips and tints it.
 */
#include "tool/text/font_data.h"

#include "core/color/rgba.h"
#include "core/maths/numeric.h"
#include "tool/command.h"
#include "video/png.h"

namespace trov::tool {
namespace {

/// Nearest-neighbour, as the console's pixels would be.
void draw_glyph(TextCanvas& canvas, const text::PlacedGlyph& glyph, const text::FontPage& source,
                std::uint32_t tint) {
    const std::int64_t left = saturate_round(glyph.box.x);
    const std::int64_t top = saturate_round(glyph.box.y);
    const std::int64_t width = saturate_round(glyph.box.width);
    const std::int64_t height = saturate_round(glyph.box.height);
    for (std::int64_t v = 0; v < height; ++v) {
        // Multiplied before dividing, to keep the fraction: 16 source rows drawn 32 high map v =
        // 31 to 31 * 16 / 32 = 15, the last row. A height of 0 never gets here, as the loop does
        // not run.
        const std::int64_t row = glyph.source_y + v * glyph.source_height / height;
        for (std::int64_t u = 0; u < width; ++u) {
            const std::int64_t column = glyph.source_x + u * glyph.source_width / width;
            if (row < source.height && column < source.width) {
                canvas.blend(left + u, top + v, source.pixels[row * source.width + column], tint);
            }
        }
    }
}

}  // namespace

FontData::FontData(const Volume& volume, text::Language language) {
    for (const char* path : text::kFontFilePaths) {
        files.emplace_back(path, text::FontFile::parse(read_needed(volume, path)));
    }
    jis = text::JisTable::parse(read_needed(volume, text::kJisTablePath));
    kanji = text::KanjiFont::parse(read_needed(volume, text::kanji_font_path(language)));
}

TextCanvas::TextCanvas(std::uint32_t columns, std::uint32_t rows, std::uint32_t fill) {
    constexpr std::uint64_t kMaxPixels = 1 << 28;
    // Widened before the product, which could wrap in 32 bits: 65536 * 65536 would come out as 0
    // and pass the limit.
    const std::uint64_t pixels = std::uint64_t{columns} * rows;
    if (pixels > kMaxPixels) {
        throw FormatError("the picture would be too large");
    }
    picture = {columns, rows, std::vector<std::uint32_t>(pixels, fill)};
}

void TextCanvas::blend(std::int64_t x, std::int64_t y, std::uint32_t pixel, std::uint32_t tint) {
    if (x < 0 || y < 0 || x >= picture.width || y >= picture.height) {
        return;
    }
    std::uint32_t& target = picture.pixels[y * picture.width + x];
    const unsigned alpha = rgba_alpha(pixel);
    // The tint scales the pixel's colour, then alpha weighs it against what is there. White at
    // alpha 128 over 64 gives (128 * 255 + 127 * 64) / 255 = 159.
    const auto mixed = [&](int channel) {
        const unsigned tinted = rgba_channel(pixel, channel) * rgba_channel(tint, channel) / 255;
        return (alpha * tinted + (255 - alpha) * rgba_channel(target, channel)) / 255;
    };
    target =
        pack_rgba(mixed(0), mixed(1), mixed(2), alpha + (255 - alpha) * rgba_alpha(target) / 255);
}

void TextCanvas::draw_layout(const text::TextLayout& layout, const text::LatinFont& font,
                             const text::KanjiFont& kanji, text::FontVariant variant,
                             std::uint32_t tint) {
    // One cell serves all kanji of the layout, each overwriting the one before.
    text::FontPage cell = TextCanvas(kanji.cell_width, kanji.cell_height, 0).picture;
    for (const text::PlacedGlyph& glyph : layout.glyphs) {
        // A kanji that cannot be rendered is left out; drawing the cell anyway would show what it
        // held before.
        if (glyph.ref.kind == text::GlyphRef::Kind::latin) {
            draw_glyph(*this, glyph, font.pages[variant], tint);
        } else if (kanji.render(glyph.ref.code, variant, cell.pixels.data())) {
            draw_glyph(*this, glyph, cell, tint);
        }
    }
}

Bytes png_of(const text::FontPage& picture) {
    return video::encode_png(picture.width, picture.height, picture.pixels);
}

}  // namespace trov::tool
