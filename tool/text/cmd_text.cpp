// `text`: the disc's string table and fonts as files to look at.

#include <algorithm>
#include <cstdio>

#include "core/color/rgba.h"
#include "core/files/paths.h"
#include "core/text/strings.h"
#include "text/codec.h"
#include "text/string_table.h"
#include "tool/command.h"
#include "tool/text/font_data.h"

namespace trov::tool {
namespace {

using text::Language;

// Shared by the atlas picture and the list of codes beside it, so that a line of the list matches
// a row of the picture.
constexpr std::uint32_t kAtlasColumns = 64;

/// The JIS table says nothing about Korean and Chinese codes, so they are shown as numbers.
std::string with_codes_in_braces(std::string_view raw) {
    // Walks the bytes by their lead byte. One below 0x80 stands alone, and so does a lead byte at
    // the very end, which has no second byte to pair with.
    std::string line;
    for (std::size_t i = 0; i < raw.size(); ++i) {
        const auto lead = static_cast<std::uint8_t>(raw[i]);
        if (lead < 0x80 || i + 1 == raw.size()) {
            line += raw[i];
        } else if (lead < 0xA1) {
            // The pair starts at i; the increment here and the one of the loop together step over
            // both bytes.
            line += text::game_text_to_utf8(raw.substr(i++, 2));
        } else {
            // The bytes B0 A1 come out as {B0A1}.
            line += strprintf("{%02X%02X}", lead, static_cast<std::uint8_t>(raw[++i]));
        }
    }
    return line;
}

// Writes one line per key: the key, a tab and the text. Line breaks inside a text become "|",
// since a real one would split the entry over two lines. False when the file could not be saved.
bool dump_language(const text::StringTable& table, Language language, const text::JisTable& jis,
                   const std::string& folder) {
    std::string lines;
    std::size_t unmapped = 0;
    for (std::size_t i = 0; i < table.entry_names.size(); ++i) {
        const std::string& raw = table.raw(i, language);
        // Relies on the order of the Language values: KR and those after it get the braces, those
        // before it go through the JIS table.
        const std::string words = language >= Language::KR ? with_codes_in_braces(raw)
                                                           : text::game_text_to_utf8(raw, &jis);
        // These bytes are U+FFFD, the replacement character, in UTF-8. An entry counts once,
        // however many of them it has.
        unmapped += contains(words, "\xEF\xBF\xBD");
        lines += table.entry_names[i] + '\t' + replace_all(words, "\n", "|") + '\n';
    }
    const char* code = text::language_code(language);
    std::printf("  %s %-13s %3zu/%zu filled, %zu with unmapped characters\n", code,
                text::language_name(language), table.filled(language), table.entry_names.size(),
                unmapped);
    return save(folder + "/strings/realtime_" + code + ".txt", lines);
}

// One line for the screen and for metrics.txt. The atlas size is that of the first variant's page.
std::string metrics_of(const std::string& file, const text::LatinFont& font) {
    return strprintf(
        "%s/%s: codes 0x%X-0x%X (%zu defined), size %u, line %u, ascent %d, profile rows %u, kanji "
        "%ux%u at (%d,%d), atlas %ux%u\n",
        file.c_str(), shown(font.name).c_str(), font.first_code, font.last_code,
        static_cast<std::size_t>(std::ranges::count_if(font.glyphs, &text::FontGlyph::defined)),
        font.size, font.line_height, font.ascent, font.profile_rows, font.kanji_width,
        font.kanji_height, font.kanji_x, font.kanji_y, font.pages[0].width, font.pages[0].height);
}

// Saves each variant of each font as its own picture. The first one that cannot be saved ends the
// work, so metrics.txt is written only after all the pictures.
bool dump_latin_fonts(const FontData& fonts, const std::string& folder) {
    std::string metrics;
    for (const auto& [path, file] : fonts.files) {
        const std::string stem(path_stem(path));
        for (const text::LatinFont& font : file.fonts) {
            const std::string line = metrics_of(stem, font);
            std::fputs(line.c_str(), stdout);
            metrics += line;
            for (std::size_t variant = 0; variant < text::kFontVariants; ++variant) {
                const std::string name =
                    strprintf("fonts/%s_%s_v%zu.png", stem.c_str(), font.name.c_str(), variant);
                if (!save_under(folder, name, png_of(font.pages[variant]))) {
                    return false;
                }
            }
        }
    }
    return save(folder + "/fonts/metrics.txt", metrics);
}

// Draws the glyphs in the order of `codes`, 64 to a row, with the last row filled up by
// background: 65 codes round up to 128, which makes 2 rows. No codes give a picture without rows.
text::FontPage kanji_atlas(const text::KanjiFont& font, const std::vector<std::uint16_t>& codes) {
    const std::uint32_t rows = align_up(codes.size(), kAtlasColumns) / kAtlasColumns;
    TextCanvas canvas(kAtlasColumns * font.cell_width, rows * font.cell_height,
                      pack_rgba(0x20, 0x20, 0x40));
    std::vector<std::uint32_t> cell(font.cell_width * font.cell_height);
    for (std::size_t i = 0; i < codes.size(); ++i) {
        font.render(codes[i], 0, cell.data());
        for (std::size_t pixel = 0; pixel < cell.size(); ++pixel) {
            // The first term finds the cell, the second the pixel in it. With cells 24 wide, glyph
            // 65 starts at x 24 in the second row, and its pixel 25 lies one right and one down
            // from the cell's corner.
            canvas.blend(i % kAtlasColumns * font.cell_width + pixel % font.cell_width,
                         i / kAtlasColumns * font.cell_height + pixel / font.cell_width,
                         cell[pixel], pack_rgba(255, 255, 255));
        }
    }
    // The picture is a member, not a local variable, so without the move it would be copied.
    return std::move(canvas.picture);
}

bool dump_kanji_font(const Volume& volume, const char* path, const std::string& folder) {
    const text::KanjiFont font = text::KanjiFont::parse(read_needed(volume, path));
    const std::vector<std::uint16_t> codes = font.codes();
    std::printf("%s: %s, %ux%u cells, %zu glyphs, %zu mapped codes\n", path,
                shown(font.name).c_str(), font.cell_width, font.cell_height, font.glyph_count,
                codes.size());
    std::string list;
    for (std::size_t i = 0; i < codes.size(); ++i) {
        // The 64th code of a row ends its line; the others are followed by a space.
        list += strprintf("%04X%c", codes[i], (i + 1) % kAtlasColumns == 0 ? '\n' : ' ');
    }
    // The extension stays in the name because fonts share their stems: system.kf and system.hf
    // become system_kf and system_hf instead of overwriting each other.
    const std::string base = folder + "/fonts/" + replace_all(path_file_name(path), ".", "_");
    return save(base + ".png", png_of(kanji_atlas(font, codes))) && save(base + "_codes.txt", list);
}

int dump_text(Disc& disc, const Args& args) {
    const Volume& volume = disc.volume();
    // The language picks just the kanji font, which is not used here. The kanji fonts are read by
    // path further down.
    const FontData fonts(volume, Language::JP);
    const text::StringTable table =
        text::StringTable::parse(read_needed(volume, kRealtimeTextPath));
    std::printf("text/realtime.dat: %zu keys, %d languages\n", table.entry_names.size(),
                static_cast<int>(table.pools.size()));
    for (const Language language : table.pool_languages) {
        if (!dump_language(table, language, fonts.jis, args[0])) {
            return 1;
        }
    }
    if (!dump_latin_fonts(fonts, args[0])) {
        return 1;
    }
    for (const char* path :
         {"font/system.kf", "font/kanji22.kf", "font/system.hf", "font/system.tf"}) {
        // A font that the volume lacks is passed over, but one that is there and cannot be saved
        // ends the command with 1.
        if (volume.find(path) && !dump_kanji_font(volume, path, args[0])) {
            return 1;
        }
    }
    std::printf("jis2uni.dat: %zu JIS codes\n", fonts.jis.size());
    return 0;
}

const Registration kCommands({
    {"text", "<outdir>", "dump string tables (UTF-8) and font atlases (PNG)", 1, dump_text,
     FileWords::writes({0})},
});

}  // namespace
}  // namespace trov::tool
