#include "fuzz/reader.h"
#include "sample/text/fonts.h"
#include "text/codec.h"
#include "text/layout.h"
#include "text/string_table.h"

namespace trov::fuzz {
namespace {

void read_string_table(ByteSpan bytes) {
    const text::StringTable table = text::StringTable::parse(bytes);
    for (std::size_t i = 0; i < table.entry_names.size() && i < 32; ++i) {
        text::game_text_for_ui(table.raw(i, text::Language::US));
    }
}

void read_latin_fonts(ByteSpan bytes) {
    for (const text::LatinFont& font : text::FontFile::parse(bytes).fonts) {
        text::layout_text(text::map_unicode(U"AVA =>\n\u20AC", font, nullptr, nullptr), font,
                          nullptr, 0, 0, {});
    }
}

std::vector<Bytes> small_font(const Disc&) {
    sample::FontDescription font = sample::text_font(8);
    std::erase_if(font.glyphs,
                  [](const auto& entry) { return entry.first < 'A' || entry.first > 'V'; });
    return {sample::write_font_file({font})};
}

void read_kanji_font(ByteSpan bytes) {
    const text::KanjiFont font = text::KanjiFont::parse(bytes);
    std::vector<std::uint32_t> cell(font.cell_width * font.cell_height);
    for (std::size_t i = 0; i < font.blocks.size() && i < 8; ++i) {
        font.render(font.blocks[i].first_code, 0, cell.data());
        font.render(font.blocks[i].last_code, 1, cell.data());
    }
}

const Registration kReaders({
    {"string-table", read_string_table, volume_files("text/realtime.dat")},
    {"latin-font", read_latin_fonts, small_font},
    {"kanji-font", read_kanji_font, volume_files("font/", ".kf")},
    {"jis-table", text::JisTable::parse, volume_files("font/jis2uni.dat")},
});

}  // namespace
}  // namespace trov::fuzz
