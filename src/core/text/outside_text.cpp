#include "core/text/outside_text.h"

#include <algorithm>
#include <cstring>
#include <utility>

#include "core/text/utf8.h"

namespace trov {
namespace {

/// Code points an outside text loses, as ranges from and to: the controls, the line and
/// paragraph separators, and the format characters (the soft hyphen, the Arabic and Syriac marks,
/// the zero widths, the bidirectional marks, embeddings, overrides and isolates, the invisible
/// operators, the byte order mark, the annotation marks and the tags).
constexpr std::pair<char32_t, char32_t> kHidden[] = {
    {0x0000, 0x001F},   {0x007F, 0x009F},   {0x00AD, 0x00AD},   {0x0600, 0x0605},
    {0x061C, 0x061C},   {0x06DD, 0x06DD},   {0x070F, 0x070F},   {0x0890, 0x0891},
    {0x08E2, 0x08E2},   {0x180E, 0x180E},   {0x200B, 0x200F},   {0x2028, 0x202E},
    {0x2060, 0x2064},   {0x2066, 0x206F},   {0xFEFF, 0xFEFF},   {0xFFF9, 0xFFFB},
    {0x110BD, 0x110BD}, {0x110CD, 0x110CD}, {0x13430, 0x1343F}, {0x1BCA0, 0x1BCA3},
    {0x1D173, 0x1D17A}, {0xE0001, 0xE0001}, {0xE0020, 0xE007F},
};

/// No code point decodes to this.
constexpr char32_t kInvalid = 0xFFFFFFFF;

bool hidden(char32_t code) {
    return std::ranges::any_of(
        kHidden, [code](const auto& range) { return code >= range.first && code <= range.second; });
}

}  // namespace

bool holds_control(std::string_view text) {
    for (std::size_t position = 0; position < text.size();) {
        const char32_t code = utf8::next_valid(text, position, kInvalid);
        if (code != kInvalid && is_control(code)) {
            return true;
        }
    }
    return false;
}

std::string outside_text(std::string_view text) {
    std::string clean(text);
    clean.resize(keep_outside_text(clean));
    return clean;
}

std::size_t keep_outside_text(std::span<char> text) {
    const std::string_view all(text.data(), text.size());
    std::size_t kept = 0;
    // What is kept never runs ahead of what is read, so it only overwrites bytes already read.
    for (std::size_t position = 0; position < all.size();) {
        const std::size_t start = position;
        const char32_t code = utf8::next_valid(all, position, kInvalid);
        if (code != kInvalid && !hidden(code)) {
            std::memmove(text.data() + kept, text.data() + start, position - start);
            kept += position - start;
        }
    }
    return kept;
}

}  // namespace trov
