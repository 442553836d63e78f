/*
 * Tries the parsers of string tables, fonts, a character table and config paths, and mostly goes
 * on to use what they return, since a bad count or offset may do harm only then. The loops over
 * table names and kanji blocks are capped to keep one input quick. Seeds are files of the disc's
 * volume, except for the Latin font and the config, which are made on the spot.
 */
#include <stdexcept>

#include "core/documents/ini_paths.h"
#include "fuzz/reader.h"
#include "sample/text/fonts.h"
#include "text/codec.h"
#include "text/layout.h"
#include "text/string_table.h"

namespace trov::fuzz {
namespace {

void read_string_table(ByteSpan bytes) {
    const text::StringTable table = text::StringTable::parse(bytes);
    // At most 32 names are converted, so a table that claims a great many does not slow the
    // search.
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
    // Keeps the 22 codes from A to V. The text laid out by read_latin_fonts also has a space, `=`,
    // `>` and a euro sign, so this seed exercises characters without a glyph as well.
    std::erase_if(font.glyphs,
                  [](const auto& entry) { return entry.first < 'A' || entry.first > 'V'; });
    return {sample::write_font_file({font})};
}

void read_kanji_font(ByteSpan bytes) {
    const text::KanjiFont font = text::KanjiFont::parse(bytes);
    // One cell of pixels, sized from the parsed font and reused by each render below.
    std::vector<std::uint32_t> cell(font.cell_width * font.cell_height);
    for (std::size_t i = 0; i < font.blocks.size() && i < 8; ++i) {
        // The two ends of a block are where an error of one in its range would show.
        font.render(font.blocks[i].first_code, 0, cell.data());
        font.render(font.blocks[i].last_code, 1, cell.data());
    }
}

/// Every value of a config.ini as a path: what it gives must be saved and read back unchanged.
void read_config_paths(ByteSpan bytes) {
    for (const IniDocument::Section& section : IniDocument::parse(as_text(bytes)).sections) {
        for (const auto& [key, value] : section.entries) {
            const std::string path = unquoted_value(value);
            IniDocument saved;
            set_path_value(saved, "game", "disc", path);
            if (path_value(IniDocument::parse(saved.serialize()), "game", "disc") != path) {
                // This is not a FormatError, so it counts as a finding and not as refused input.
                throw std::logic_error("a path does not come back as it was saved");
            }
        }
    }
}

std::vector<Bytes> config_with_paths(const Disc&) {
    IniDocument config;
    // The two values hold what quoting has to survive: a line break, a control byte, quotes, a
    // trailing space and, in the second, backslashes with one at the very end.
    set_path_value(config, "game", "disc", "/discs/line\nbreak \x01 \"d3\".iso ");
    set_path_value(config, "music", "folder", "C:\\Music\\");
    return {to_bytes(config.serialize())};
}

const Registration kReaders({
    {"config-paths", read_config_paths, config_with_paths},
    {"string-table", read_string_table, volume_files("text/realtime.dat")},
    {"latin-font", read_latin_fonts, small_font},
    {"kanji-font", read_kanji_font, volume_files("font/", ".kf")},
    {"jis-table", text::JisTable::parse, volume_files("font/jis2uni.dat")},
});

}  // namespace
}  // namespace trov::fuzz
