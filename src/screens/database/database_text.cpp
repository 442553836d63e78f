/*
 * Turns database texts into plain ASCII and cuts strings to a drawn width. Decoding comes first,
 * so each decoded character, not each byte, becomes exactly one ASCII character before trailing
 * spaces are dropped.
 */
#include "screens/database/database_text.h"

#include "app/ui/ui.h"
#include "core/text/utf8.h"
#include "text/codec.h"

namespace trov {
namespace {

constexpr char32_t kFirstPrintable = 32;
constexpr char32_t kLastPrintable = 126;
constexpr char32_t kIdeographicSpace = 0x3000;
constexpr char32_t kFirstFullWidth = 0xFF01;
constexpr char32_t kLastFullWidth = 0xFF5E;
constexpr char32_t kFullWidthOffset = 0xFEE0;

bool is_dash(char32_t c) {
    return c == 0x2010 || c == 0x2015 || c == 0x2212 || c == 0x30FB;
}

char ascii_of(char32_t c) {
    if (c >= kFirstPrintable && c <= kLastPrintable) {
        return static_cast<char>(c);
    }
    if (is_dash(c)) {
        return '-';
    }
    if (c == kIdeographicSpace) {
        return ' ';
    }
    if (c >= kFirstFullWidth && c <= kLastFullWidth) {
        // One subtraction serves the whole full-width range because it keeps ASCII order: 0xFF21
        // less 0xFEE0 is 0x41, 'A'.
        return static_cast<char>(c - kFullWidthOffset);
    }
    return '?';
}

}  // namespace

std::string database_ascii(std::string_view text, const text::JisTable* jis) {
    const text::JisTable* table = jis && !jis->empty() ? jis : nullptr;
    std::string ascii;
    for (const char32_t c : text::decode_game_text(text, table)) {
        ascii += ascii_of(c);
    }
    while (!ascii.empty() && ascii.back() == ' ') {
        ascii.pop_back();
    }
    return ascii;
}

std::string cut_to_width(std::string_view text, float width) {
    std::size_t low = 0;
    std::size_t high = utf8::length(text);
    while (low < high) {
        // Rounds up so that the search ends: with low 3 and high 4 it tries 4, while rounding down
        // would try 3 again and again if that fits. Low stays 0 when not even one character fits.
        const std::size_t middle = (low + high + 1) / 2;
        if (Ui::text_width(utf8::prefix(text, middle)) <= width) {
            low = middle;
        } else {
            high = middle - 1;
        }
    }
    return std::string(utf8::prefix(text, low));
}

}  // namespace trov
