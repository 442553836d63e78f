/*
 * Packs career-save values into single tokens without blanks and reads them back. Texts go through
 * a percent escape in which a bare "-" stands for the empty text, and the bit set of owned goods
 * becomes a fixed run of hexadecimal digits. Writers and readers come in pairs, so a change of
 * format on one side must be made on the other too.
 */
#include "game/saves/save_tokens.h"

#include "core/text/strings.h"

namespace trov::game::save_text {
namespace {

constexpr std::size_t kOwnedDigits = kGoodsBits / 4;
constexpr std::string_view kHexDigits = "0123456789abcdef";

/// The bytes that the reader takes for the end of a token, the escape mark itself, and every byte
/// outside ASCII.
bool needs_escape(std::uint8_t byte) {
    switch (byte) {
    case '\t':
    case '\n':
    case '\v':
    case '\f':
    case '\r':
    case ' ':
    case '%':
        return true;
    default:
        return byte >= 0x80;
    }
}

int hex_value(char digit) {
    if (digit >= '0' && digit <= '9') {
        return digit - '0';
    }
    if (digit >= 'a' && digit <= 'f') {
        return digit - 'a' + 10;
    }
    if (digit >= 'A' && digit <= 'F') {
        return digit - 'A' + 10;
    }
    return -1;
}

}  // namespace

std::string esc(std::string_view text) {
    if (text.empty()) {
        return "-";
    }
    // A literal "-" has to be escaped, because `unesc` reads a bare one as the empty text.
    if (text == "-") {
        return "%2D";
    }
    std::string out;
    for (const char c : text) {
        const auto byte = static_cast<std::uint8_t>(c);
        if (needs_escape(byte)) {
            out += strprintf("%%%02X", byte);
        } else {
            out += c;
        }
    }
    return out;
}

bool unesc(std::string_view token, std::string& text) {
    text.clear();
    if (token == "-") {
        return true;
    }
    for (std::size_t i = 0; i < token.size(); ++i) {
        // A "%" with fewer than two characters after it is kept as plain text: "5%" stays "5%".
        if (token[i] != '%' || i + 2 >= token.size()) {
            text += token[i];
            continue;
        }
        const int high = hex_value(token[i + 1]);
        const int low = hex_value(token[i + 2]);
        if (high < 0 || low < 0) {
            return false;
        }
        text += static_cast<char>(high * 16 + low);
        i += 2;
    }
    return true;
}

std::string owned_to_hex(const std::bitset<kGoodsBits>& owned) {
    std::string digits;
    for (std::size_t k = 0; k < kOwnedDigits; ++k) {
        unsigned digit = 0;
        for (std::size_t j = 0; j < 4; ++j) {
            // Flag 4k is the lowest bit of digit k: flags 0 and 5 alone give "12" followed by
            // zeros.
            digit |= owned[4 * k + j] ? 1u << j : 0u;
        }
        digits += kHexDigits[digit];
    }
    return digits;
}

bool owned_from_hex(std::string_view token, std::bitset<kGoodsBits>& owned) {
    // Cleared first, so a token shorter than 22 digits leaves the remaining flags unset. After a
    // bad digit, the flags read before it stay set.
    owned.reset();
    for (std::size_t k = 0; k < token.size() && k < kOwnedDigits; ++k) {
        const int digit = hex_value(token[k]);
        if (digit < 0) {
            return false;
        }
        for (std::size_t j = 0; j < 4; ++j) {
            owned[4 * k + j] = (digit >> j & 1) != 0;
        }
    }
    return true;
}

}  // namespace trov::game::save_text
