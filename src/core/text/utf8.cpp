/*
 * Converts between UTF-8 bytes and code points and cuts text at character boundaries. `encode` and
 * `decode` loop over `append` and `next`, and `next_valid` puts stricter checks on top of `next`.
 * The measuring and cutting functions decode nothing: they take each byte that is not a
 * continuation byte as the start of a character.
 */
#include "core/text/utf8.h"

#include <algorithm>
#include <bit>

namespace trov::utf8 {

void append(std::string& text, char32_t code) {
    if (code < 0x80) {
        text += static_cast<char>(code);
        return;
    }
    constexpr unsigned kLeadMarks[] = {0, 0xC0, 0xE0, 0xF0};
    const int continuations = code < 0x800 ? 1 : code < 0x10000 ? 2 : 3;
    // The lead byte takes the top bits and each further byte six more: U+20AC becomes E2 82 AC.
    text += static_cast<char>(kLeadMarks[continuations] | code >> (6 * continuations));
    for (int i = continuations - 1; i >= 0; --i) {
        text += static_cast<char>(0x80 | (code >> (6 * i) & 0x3F));
    }
}

char32_t next(std::string_view text, std::size_t& position, char32_t invalid) {
    const auto lead = static_cast<unsigned char>(text[position++]);
    // The count of leading one bits is the sequence's length: 0 for ASCII, 1 for a stray
    // continuation byte, 2 to 4 for a lead byte.
    const std::size_t size = std::countl_one(lead);
    if (size == 0) {
        return lead;
    }
    const std::string_view tail = text.substr(position, size - 1);
    if (size == 1 || size > 4 || tail.size() != size - 1 ||
        !std::ranges::all_of(tail, is_continuation)) {
        return invalid;
    }
    char32_t code = lead & (0x7F >> size);
    for (const char byte : tail) {
        code = code << 6 | (byte & 0x3F);
    }
    // The position passes the tail only after success, so after a broken sequence the next call
    // starts at the byte behind the lead.
    position += tail.size();
    return code;
}

char32_t next_valid(std::string_view text, std::size_t& position, char32_t invalid) {
    // `next` never decodes this: four bytes carry at most 21 bits.
    constexpr char32_t kBroken = 0xFFFFFFFF;
    constexpr char32_t kLeastOfSize[] = {0, 0, 0x80, 0x800, 0x10000};
    const std::size_t start = position;
    // A private marker is passed instead of `invalid`, since the text may properly contain the
    // character that `invalid` names.
    const char32_t code = next(text, position, kBroken);
    const std::size_t size = position - start;
    // C0 80 decodes to 0 from two bytes, below the least value 0x80 for that size, so it is
    // overlong.
    const bool overlong = size > 1 && code < kLeastOfSize[size];
    const bool surrogate = code >= 0xD800 && code <= 0xDFFF;
    if (code == kBroken || overlong || surrogate || code > 0x10FFFF) {
        position = start + 1;
        return invalid;
    }
    return code;
}

std::u32string decode(std::string_view text) {
    std::u32string codes;
    for (std::size_t position = 0; position < text.size();) {
        codes += next(text, position);
    }
    return codes;
}

std::string encode(std::u32string_view codes) {
    std::string text;
    for (const char32_t code : codes) {
        append(text, code);
    }
    return text;
}

std::size_t length(std::string_view text) {
    return text.size() - std::ranges::count_if(text, is_continuation);
}

std::string_view prefix(std::string_view text, std::size_t count) {
    for (std::size_t i = 0; i < text.size(); ++i) {
        // Counts down at each character's start and stops at the one after the last wanted, so
        // that the last keeps its continuation bytes.
        if (!is_continuation(text[i]) && count-- == 0) {
            return text.substr(0, i);
        }
    }
    return text;
}

std::string_view cut(std::string_view text, std::size_t max_bytes) {
    if (text.size() <= max_bytes) {
        return text;
    }
    // The byte at the cut is the first one dropped. While it is a continuation byte the cut would
    // split a character, so it moves back to the lead byte.
    while (max_bytes > 0 && is_continuation(text[max_bytes])) {
        --max_bytes;
    }
    return text.substr(0, max_bytes);
}

void pop_back(std::string& text) {
    if (!text.empty()) {
        text.resize(cut(text, text.size() - 1).size());
    }
}

}  // namespace trov::utf8
