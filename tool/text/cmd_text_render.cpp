// `text-render`: one string in both variants of a font.

#include <cmath>
#include <cstdio>

#include "core/color/rgba.h"
#include "core/maths/numeric.h"
#include "core/text/strings.h"
#include "core/text/utf8.h"
#include "text/string_table.h"
#include "tool/command.h"
#include "tool/text/font_data.h"

namespace trov::tool {
namespace {

using text::Language;

// The font, the string and the output path come first; what follows them is optional.
constexpr std::size_t kFirstOption = 3;
// Left free on all sides of the text, in both halves of the picture.
constexpr std::uint32_t kMargin = 8;

// Needs at least three arguments, as the span starts behind them. The last --lang= wins, and a
// code that is not known gives Japanese.
Language chosen_language(const Args& args) {
    constexpr std::string_view kOption = "--lang=";
    Language language = Language::JP;
    for (const std::string& arg : std::span(args).subspan(kFirstOption)) {
        if (arg.starts_with(kOption)) {
            language = text::language_from_code(arg.substr(kOption.size())).value_or(Language::JP);
        }
    }
    return language;
}

// The scale is looked for in the fourth place alone, so it has to come before --lang=. When an
// option stands there, or nothing, the scale is 1.
float chosen_scale(const Args& args) {
    if (args.size() <= kFirstOption || args[kFirstOption].starts_with("--")) {
        return 1;
    }
    const std::optional<double> scale = parse_double(args[kFirstOption]);
    if (!scale) {
        throw FormatError("not a scale: " + args[kFirstOption]);
    }
    return static_cast<float>(*scale);
}

// The first font of that name wins, in the order of the files. The pointer leads into `fonts`,
// which must outlive it.
const text::LatinFont* find_font(const FontData& fonts, const std::string& name) {
    for (const auto& [path, file] : fonts.files) {
        for (const text::LatinFont& font : file.fonts) {
            if (font.name == name) {
                return &font;
            }
        }
    }
    return nullptr;
}

// Two digits make a byte, the high half first: "82A0" gives 0x82 and 0xA0. A character that is no
// hexadecimal digit throws.
std::string bytes_of_hex(const std::string& digits) {
    std::string bytes;
    for (std::size_t i = 0; i + 1 < digits.size(); i += 2) {
        const std::optional<unsigned> high = hex_digit(digits[i]);
        const std::optional<unsigned> low = hex_digit(digits[i + 1]);
        if (!high || !low) {
            throw FormatError("not a hexadecimal byte: " + digits.substr(i, 2));
        }
        bytes += static_cast<char>(*high << 4 | *low);
    }
    return bytes;
}

/// Empty when the key or its translation is missing.
std::string text_of_key(const Volume& volume, const std::string& key, Language language) {
    const text::StringTable table =
        text::StringTable::parse(read_needed(volume, kRealtimeTextPath));
    const int entry = table.find(key);
    return entry < 0 ? std::string() : table.raw(entry, language);
}

// Lays the same glyphs out twice, variant 0 above variant 1. The upper layout has to come first,
// since its box gives the size of the picture and the place of the lower one.
int draw_and_save(const std::vector<text::GlyphRef>& glyphs, const text::LatinFont& font,
                  const text::KanjiFont& kanji, float scale, const std::string& path) {
    // From the top: at the baseline the letters would stick out of the picture.
    const text::LayoutOptions options{
        .scale_x = scale, .scale_y = scale, .valign = text::VAlign::top};
    const text::TextLayout upper =
        text::layout_text(glyphs, font, &kanji, kMargin, kMargin, options);
    // Capped at 65535 before the margins are added, so the sum cannot wrap however large the
    // scale; the canvas then checks the number of pixels.
    const std::uint32_t width =
        saturate_cast<std::uint16_t>(std::ceil(upper.box.width)) + 2 * kMargin;
    // A text 30.2 high takes 31 + 16 = 47 rows. The lower text then starts at 47 + 8 = 55, and the
    // picture is 94 high.
    const std::uint32_t half =
        saturate_cast<std::uint16_t>(std::ceil(upper.box.height)) + 2 * kMargin;
    const text::TextLayout lower =
        text::layout_text(glyphs, font, &kanji, kMargin, half + kMargin, options);

    TextCanvas canvas(width, 2 * half, pack_rgba(0x20, 0x30, 0x60));
    canvas.draw_layout(upper, font, kanji, 0, pack_rgba(0xFF, 0xFF, 0xFF));
    canvas.draw_layout(lower, font, kanji, 1, pack_rgba(0xFF, 0xC0, 0x40));
    std::printf("%zu glyphs, %.1f x %.1f px, %d line(s)\n", upper.glyphs.size(), upper.box.width,
                upper.box.height, upper.lines);
    return save(path, png_of(canvas.picture)) ? 0 : 1;
}

int render_text(Disc& disc, const Args& args) {
    // Comes before the fonts are loaded, because it decides which kanji font they include.
    const Language language = chosen_language(args);
    const FontData fonts(disc.volume(), language);
    const text::LatinFont* font = find_font(fonts, args[0]);
    if (!font) {
        std::fprintf(stderr, "unknown font %s\n", args[0].c_str());
        return 1;
    }
    // A backslash and an n typed on the command line become a line break. This happens before the
    // prefixes are looked at, so it applies to all three forms of the argument.
    const std::string words = replace_all(args[1], "\\n", "\n");
    std::vector<text::GlyphRef> glyphs;
    // Text from a key or from hex digits is already in the game's codes and is mapped directly.
    // Plain text is Unicode and needs the font, the kanji and the JIS table to find its glyphs.
    if (words.starts_with("key:")) {
        const std::string raw = text_of_key(disc.volume(), words.substr(4), language);
        if (raw.empty()) {
            std::fprintf(stderr, "no %s text for %s\n", text::language_code(language),
                         words.substr(4).c_str());
            return 1;
        }
        glyphs = text::map_game_text(raw);
    } else if (words.starts_with("hex:")) {
        glyphs = text::map_game_text(bytes_of_hex(words.substr(4)));
    } else {
        glyphs = text::map_unicode(utf8::decode(words), *font, &fonts.kanji, &fonts.jis);
    }
    return draw_and_save(glyphs, *font, fonts.kanji, chosen_scale(args), args[2]);
}

const Registration kCommands({
    {"text-render", "<font> <utf8 | key:KEY | hex:BYTES> <out.png> [scale] [--lang=XX]",
     "render a string with a game font (outlined and plain variants)", 3, render_text,
     FileWords::writes({2})},
});

}  // namespace
}  // namespace trov::tool
