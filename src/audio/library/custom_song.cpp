/*
 * Supplies ids, labels and plain menu text for songs, and converts the music source setting to and
 * from its name. The functions share no state. Menu text is built by walking UTF-8 and replacing
 * what lies outside ASCII.
 */
#include "audio/library/custom_song.h"

#include "core/bytes/fnv.h"
#include "core/text/strings.h"
#include "core/text/utf8.h"

namespace trov::race {
namespace {

// From U+00C0.
constexpr std::string_view kLatin1Letters[] = {
    "A", "A", "A", "A", "A", "A", "AE", "C", "E", "E", "E", "E", "I", "I", "I",  "I",
    "D", "N", "O", "O", "O", "O", "O",  "x", "O", "U", "U", "U", "U", "Y", "Th", "ss",
    "a", "a", "a", "a", "a", "a", "ae", "c", "e", "e", "e", "e", "i", "i", "i",  "i",
    "d", "n", "o", "o", "o", "o", "o",  "/", "o", "u", "u", "u", "u", "y", "th", "y"};
// From U+0100.
constexpr std::string_view kExtendedLetters =
    "AaAaAaCcCcCcCcDdDdEeEeEeEeEeGgGgGgGgHhHhIiIiIiIiIiIiJjKkkLlLlLlL"
    "lLlNnNnNnnNnOoOoOoOoRrRrRrSsSsSsSsTtTtTtUuUuUuUuUuUuWwYyYZzZzZzs";
// The lookups subtract a table's first code, so a missing letter would shift those after it.
static_assert(std::size(kLatin1Letters) == 0x40 && kExtendedLetters.size() == 0x80);

std::string_view nearest_ascii(char32_t code) {
    if (code >= 0xC0 && code < 0x100) {
        // U+00E9 gives index 41, an "e".
        return kLatin1Letters[code - 0xC0];
    }
    if (code >= 0x100 && code < 0x180) {
        // One letter stands for one code here, so the ligature U+0153 becomes just "o".
        return kExtendedLetters.substr(code - 0x100, 1);
    }
    switch (code) {
    case U'\u2018':
    case U'\u2019':
    case U'\u00B4':
        return "'";
    case U'\u201C':
    case U'\u201D':
        return "\"";
    case U'\u2013':
    case U'\u2014':
        return "-";
    case U'\u00A0':
        return " ";
    case U'\u2026':
        return "...";
    default:
        return "?";
    }
}

}  // namespace

MusicSource parse_music_source(std::string_view text) {
    if (text.empty() || text == "custom") {
        return MusicSource::custom;
    }
    // Text that matches no name means the original music.
    return text == "both" ? MusicSource::both : MusicSource::original;
}

std::string_view music_source_name(MusicSource source) {
    if (source == MusicSource::custom) {
        return "custom";
    }
    return source == MusicSource::both ? "both" : "original";
}

std::uint64_t custom_song_id(std::string_view text, std::uint64_t size) {
    // The zero byte keeps name and size apart: `a1` with size 2 and `a` with size 12 would
    // otherwise hash alike. Names that differ only in case share an id when the sizes match. Any
    // change to this recipe changes the ids.
    return fnv1a64(as_bytes(to_lower(text) + '\0' + std::to_string(size)));
}

std::string song_label(const std::string& title, const std::string& artist) {
    return artist.empty() ? title : title + " - " + artist;
}

std::string menu_ascii(std::string_view utf8_text) {
    std::string ascii;
    for (std::size_t at = 0; at < utf8_text.size();) {
        if (static_cast<unsigned char>(utf8_text[at]) < 0x80) {
            ascii += utf8_text[at++];
        } else {
            // next() also moves `at` past the character it decodes.
            ascii += nearest_ascii(utf8::next(utf8_text, at));
        }
    }
    return ascii;
}

}  // namespace trov::race
