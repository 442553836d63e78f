/*
 * Turns the game's byte text into Unicode and back, going through font codes and JIS codes on the
 * way. Reading rests on `take_game_char`: decoding, measuring and cutting a text call it until it
 * gives nothing, so they agree on where a character ends. The kind it returns decides whether
 * `to_unicode` consults the Windows-1252 table or the JIS table. Writing goes the other way,
 * trying ASCII first, then the Latin pages, then the kanji.
 */
#include "text/codec.h"

#include <algorithm>

#include "core/text/utf8.h"
#include "text/code_pages.h"

namespace trov::text {
namespace {

constexpr unsigned kFirstPageLead = 0x80;  // Windows-1252; the ISO 8859 pages follow
constexpr unsigned kLatin1Lead = 0x81;
constexpr unsigned kLastPage = 15;
constexpr unsigned kFirstKanjiLead = 0xA1;
constexpr unsigned kArabicPage = 6;
constexpr unsigned kArabicZero = 0x0660;
constexpr unsigned kDelete = 0x7F;
constexpr unsigned kUpperHalf = 0xA0;
constexpr char32_t kEndOfLatin = 0x0180;

bool is_windows_special(unsigned code) {
    return code >= 0x80 && code < kUpperHalf;
}

// Kanji need the table: with a null `jis`, or a code the table lacks, the lookup counts as 0 and
// the result is U+FFFD, as it is for undefined pairs and Latin codes without a character.
char32_t to_unicode(GameChar character, const JisTable* jis) {
    if (character.kind == GameChar::Kind::latin && character.code != kNoFontCode) {
        return font_code_to_unicode(character.code);
    }
    const char32_t kanji =
        character.kind == GameChar::Kind::kanji && jis ? jis->to_unicode(character.code) : 0;
    return kanji != 0 ? kanji : utf8::kReplacement;
}

char32_t fold_for_ui(char32_t character) {
    constexpr char32_t kFullWidthOffset = 0xFEE0;
    if (character >= U'\uFF01' && character <= U'\uFF5E') {
        // The full-width forms lie in ASCII order, so one subtraction maps them: U+FF21 becomes
        // 0x41, 'A'.
        return character - kFullWidthOffset;
    }
    if (std::u32string_view(U"\u2010\u2015\u2212\u30FB").find(character) !=
        std::u32string_view::npos) {
        return '-';
    }
    if (character == U'\u3000') {
        return ' ';
    }
    const bool is_punctuation = character >= U'\u2013' && character <= U'\u2026';
    return character < kEndOfLatin || is_punctuation ? character : '?';
}

void append_pair(std::string& text, unsigned lead, unsigned trail) {
    text += static_cast<char>(lead);
    text += static_cast<char>(trail);
}

}  // namespace

char32_t font_code_to_unicode(std::uint16_t code) {
    if (!is_windows_special(code)) {
        return code;
    }
    const char32_t character = kCp1252[code - 0x80];
    return character != 0 ? character : utf8::kReplacement;
}

std::uint16_t unicode_to_font_code(char32_t character) {
    if (character < kEndOfLatin) {
        // Unicode's own U+0080 to U+009F have no font code, because the font uses those numbers
        // for the Windows-1252 characters.
        return is_windows_special(character) ? kNoFontCode : static_cast<std::uint16_t>(character);
    }
    // The search cannot hit the table's zero entries, as `character` is at least 0x180 here. The
    // euro sign, at index 0, gives 0x80.
    const char32_t* found = std::ranges::find(kCp1252, character);
    return found == std::end(kCp1252) ? kNoFontCode
                                      : static_cast<std::uint16_t>(0x80 + (found - kCp1252));
}

std::uint16_t iso8859_to_font_code(std::uint32_t part, std::uint8_t byte) {
    if (part > kLastPage || byte < ' ' || byte == kDelete) {
        return kNoFontCode;
    }
    if (is_windows_special(byte)) {
        // Only page 0 has characters in this range; on the other pages these bytes are undefined.
        return part == 0 && kCp1252[byte - 0x80] != 0 ? byte : kNoFontCode;
    }
    // The Arabic page draws ASCII digits as Arabic-Indic ones: '5' becomes U+0665.
    if (part == kArabicPage && byte >= '0' && byte <= '9') {
        return static_cast<std::uint16_t>(kArabicZero + byte - '0');
    }
    const IsoPage* page = std::ranges::find(kIsoUpper, part, &IsoPage::part);
    // Bytes below 0xA0 are ASCII by now and stand for themselves, as do the upper bytes of a page
    // without an entry.
    return byte >= kUpperHalf && page != std::end(kIsoUpper) ? page->upper[byte - kUpperHalf]
                                                             : byte;
}

std::optional<GameChar> take_game_char(std::string_view& text) {
    // Reading past the end gives 0, so a missing byte and a terminating zero take the same path
    // below.
    const auto byte_at = [&](std::size_t i) -> std::uint8_t {
        return i < text.size() ? text[i] : 0;
    };
    const std::uint8_t lead = byte_at(0);
    const std::uint8_t trail = byte_at(1);
    if (lead == 0 || (lead >= kFirstPageLead && trail == 0)) {
        return std::nullopt;
    }
    text.remove_prefix(lead < kFirstPageLead ? 1 : 2);
    if (lead < kFirstPageLead) {
        return GameChar{GameChar::Kind::latin, lead};
    }
    // The lead's distance from 0x80 is the page number: 0x82 0xB1 is byte 0xB1 of page 2.
    if (lead <= kFirstPageLead + kLastPage) {
        return GameChar{GameChar::Kind::latin, iso8859_to_font_code(lead - kFirstPageLead, trail)};
    }
    // Leads 0x90 to 0xA0 belong to no page and no kanji row, but their trail is consumed too,
    // which keeps the reader in step with the pairs that follow.
    if (lead < kFirstKanjiLead) {
        return GameChar{GameChar::Kind::undefined, 0};
    }
    // Kanji carry the top bit in both bytes; clearing it leaves the JIS code, so 0xB0 0xA1 becomes
    // 0x3021.
    return GameChar{GameChar::Kind::kanji,
                    static_cast<std::uint16_t>((lead << 8 | trail) & 0x7F7F)};
}

std::u32string decode_game_text(std::string_view text, const JisTable* jis) {
    std::u32string decoded;
    while (const std::optional<GameChar> character = take_game_char(text)) {
        decoded += to_unicode(*character, jis);
    }
    // The loop ends at the terminator or at a lead without its trail. Only the latter leaves a
    // nonzero byte in front.
    const bool cut_short = !text.empty() && text[0] != '\0';
    if (cut_short) {
        decoded += utf8::kReplacement;
    }
    return decoded;
}

std::string game_text_to_utf8(std::string_view text, const JisTable* jis) {
    return utf8::encode(decode_game_text(text, jis));
}

std::string game_text_for_ui(std::string_view text, const JisTable* jis) {
    std::u32string decoded = decode_game_text(text, jis);
    std::ranges::transform(decoded, decoded.begin(), fold_for_ui);
    return utf8::encode(decoded);
}

std::string encode_game_text(std::u32string_view text, const JisTable* jis) {
    std::string encoded;
    for (const char32_t character : text) {
        const std::uint16_t font_code = unicode_to_font_code(character);
        const std::uint16_t kanji = jis ? jis->from_unicode(character) : 0;
        if (character < 0x80) {
            encoded += static_cast<char>(character);
        } else if (font_code <= 0xFF) {
            // Font codes 0x80 to 0x9F exist on page 0 alone, the rest go out as Latin-1: the euro
            // sign becomes 0x80 0x80, U+00E9 becomes 0x81 0xE9.
            append_pair(encoded, is_windows_special(font_code) ? kFirstPageLead : kLatin1Lead,
                        font_code);
        } else if (kanji != 0) {
            append_pair(encoded, kanji >> 8 | 0x80, kanji | 0x80);
        } else {
            encoded += '?';
        }
    }
    return encoded;
}

// A two-byte code that is cut short is not counted, although `decode_game_text` gives a U+FFFD for
// it.
std::size_t game_text_length(std::string_view text) {
    std::size_t length = 0;
    while (take_game_char(text)) {
        ++length;
    }
    return length;
}

std::string game_text_prefix(std::string_view text, std::size_t characters) {
    std::string_view rest = text;
    while (characters > 0 && take_game_char(rest)) {
        --characters;
    }
    // What `rest` has lost is the length of the prefix in bytes. Asking for more characters than
    // there are gives the text up to its terminator.
    return std::string(text.substr(0, text.size() - rest.size()));
}

}  // namespace trov::text
