/*
 * Turns an FT01 file into LatinFont values and answers glyph and kerning lookups on them.
 * FontFile::parse gives each font a fresh FontReader, which reads the header, the glyph records
 * and then the pages. That order matters: the header sets the code range and profile length that
 * the glyph records need, and the glyphs decide how many texture rows are decoded. One Budget is
 * shared by all fonts of a file, so it limits their combined size.
 */
#include "text/latin_font.h"

#include <algorithm>
#include <unordered_map>

#include "core/bytes/budget.h"
#include "core/bytes/byte_reader.h"
#include "model/texture/decode/replacement.h"
#include "model/texture/gs_memory.h"
#include "model/texture/tex1.h"

namespace trov::text {
namespace {

constexpr std::size_t kFontRecordSize = 20;
// One record is six single bytes, a 16-bit texture_y and two 32-bit profile offsets: 6 + 2 + 8 =
// 16.
constexpr std::size_t kGlyphSize = 16;

/// Reads one font; glyphs that name the same profile share one copy of it.
class FontReader {
public:
    FontReader(ByteSpan data, Budget& budget) : data_(data), budget_(budget) {}

    // Moves the finished font out, so a reader serves for one font only.
    LatinFont read(std::uint32_t record, std::uint32_t textures) {
        read_glyphs(read_header(record));
        read_pages(textures);
        return std::move(font_);
    }

private:
    /// Returns the offset of the glyph table.
    std::uint32_t read_header(std::uint32_t offset) {
        ByteReader in(slice(data_, offset, kFontRecordSize));
        // The reads follow the file's order, which differs from that of LatinFont's fields: ascent
        // comes before profile_rows.
        font_.name = read_font_name(data_, in.u32());
        budget_.spend(font_.name.size());
        const std::uint32_t glyphs = in.u32();
        font_.first_code = in.u16();
        font_.last_code = in.u16();
        font_.size = in.u8();
        font_.line_height = in.u8();
        font_.ascent = in.s8();
        font_.profile_rows = in.u8();
        font_.kanji_width = in.u8();
        font_.kanji_height = in.u8();
        font_.kanji_x = in.s8();
        font_.kanji_y = in.s8();
        if (font_.last_code < font_.first_code) {
            throw FormatError("font has an empty code range");
        }
        return glyphs;
    }

    void read_glyphs(std::uint32_t offset) {
        ByteReader table(data_, "glyph table out of range");
        table.seek(offset);
        // The counter is wider than the 16-bit codes: with last_code 0xFFFF, a 16-bit one would
        // wrap to 0 and the loop would not end. Both ends count, so codes 32 to 126 take 95
        // records.
        for (unsigned code = font_.first_code; code <= font_.last_code; ++code) {
            ByteReader in(table.bytes(kGlyphSize));
            budget_.spend(sizeof(FontGlyph));
            font_.glyphs.push_back({in.s8(), in.s8(), in.u8(), in.u8(), in.u8(), in.u8(), in.u16(),
                                    profile(in.u32()), profile(in.u32())});
        }
    }

    // Returns where the profile's rows start in font_.profiles, appending them on first use. With
    // 12 rows each, the first two distinct offsets start at 0 and 12, and a later glyph that names
    // the first offset gets 0 again.
    std::uint32_t profile(std::uint32_t offset) {
        if (offset == 0) {
            return FontGlyph::kNoProfile;
        }
        const auto [entry, is_new] = profile_starts_.emplace(offset, font_.profiles.size());
        if (is_new) {
            const ByteSpan rows = ByteReader(data_, "font profile out of range")
                                      .seek(offset)
                                      .bytes(font_.profile_rows);
            budget_.spend(rows.size());
            font_.profiles.insert(font_.profiles.end(), rows.begin(), rows.end());
        }
        return entry->second;
    }

    // The bottom of the lowest glyph that has a width, and at least 1 so that a page keeps a row.
    // With th at 8 and glyphs ending at row 100, 100 rows are decoded instead of 256.
    std::uint32_t rows_in_use() const {
        std::uint32_t rows = 1;
        for (const FontGlyph& glyph : font_.glyphs) {
            if (glyph.width != 0) {
                rows = std::max<std::uint32_t>(rows, glyph.texture_y + glyph.height);
            }
        }
        return rows;
    }

    void read_pages(std::uint32_t offset) {
        if (offset >= data_.size() || !Tex1::is_tex1(data_.subspan(offset))) {
            throw FormatError("font texture is not a Tex1 set");
        }
        const ByteSpan bytes = data_.subspan(offset);
        const Tex1 set = Tex1::parse(bytes);
        // Uploading costs this much whatever the pages come to.
        budget_.spend(GsMemory::kBlockCount * GsMemory::kBlockBytes);
        GsMemory memory;
        set.upload(bytes, memory);
        for (std::size_t i = 0; i < std::min(set.textures.size(), kFontVariants); ++i) {
            const Tex0& tex0 = set.textures[i].tex0;
            const Tex1::Region region{0, 0, 1u << tex0.tw, std::min(1u << tex0.th, rows_in_use())};
            budget_.spend(std::uint64_t{region.width} * region.height * sizeof(std::uint32_t));
            font_.pages[i] = {region.width, region.height,
                              memory.decode_rgba(tex0, region.width, region.height)};
            if (auto picture = texture_pack::replacement(bytes, i, region)) {
                font_.replacements[i] = {picture->width, picture->height,
                                         std::move(picture->pixels)};
            }
        }
        if (set.textures.size() == 1) {
            font_.pages[1] = font_.pages[0];
            font_.replacements[1] = font_.replacements[0];
        }
    }

    ByteSpan data_;
    Budget& budget_;
    LatinFont font_;
    std::unordered_map<std::uint32_t, std::uint32_t> profile_starts_;
};

}  // namespace

std::string read_font_name(ByteSpan data, std::uint32_t offset) {
    if (offset >= data.size()) {
        throw FormatError("font name offset out of range");
    }
    return read_cstring(data, offset);
}

const FontGlyph* LatinFont::glyph(std::uint16_t code) const {
    // A code below first_code wraps to a huge index, so the one size test refuses both ends of the
    // range.
    const std::size_t index = static_cast<std::size_t>(code) - first_code;
    return index < glyphs.size() ? &glyphs[index] : nullptr;
}

unsigned LatinFont::kerning(const FontGlyph& left, const FontGlyph& right) const {
    // Without rows, the loop below would leave its starting value of 128 as the answer.
    if (left.right_profile == FontGlyph::kNoProfile ||
        right.left_profile == FontGlyph::kNoProfile || profile_rows == 0) {
        return 0;
    }
    int least = 128;
    for (std::size_t row = 0; row < profile_rows; ++row) {
        const int gap = profiles[left.right_profile + row] + profiles[right.left_profile + row];
        // Each sum is held to a signed byte and then loses its sign bit: 3 + 2 gives 5, 100 + 100
        // gives 127, and -1 also gives 127.
        least = std::min(least, std::clamp(gap, -128, 127) & 0x7F);
    }
    return static_cast<unsigned>(least);
}

FontFile FontFile::parse(ByteSpan data) {
    if (!has_magic(data, "FT01")) {
        throw FormatError("not an FT01 font file");
    }
    const std::size_t count = read_u16(data, 16);
    // Held in 64 bits so that adding 4 * i to an offset near the 32-bit limit cannot wrap to the
    // start of the file.
    const std::uint64_t records = read_u32(data, 20);
    const std::uint64_t textures = read_u32(data, 24);
    Budget budget(kParseLimit, "font file too large");
    FontFile file;
    for (std::size_t i = 0; i < count; ++i) {
        file.fonts.push_back(
            FontReader(data, budget)
                .read(read_u32(data, records + 4 * i), read_u32(data, textures + 4 * i)));
    }
    return file;
}

}  // namespace trov::text
