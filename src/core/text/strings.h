#pragma once

#include <cstdarg>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// Everyday text functions. White space and letter case are those of the "C" locale.

namespace trov {

/// printf into a string of whatever length it takes.
[[gnu::format(printf, 1, 2)]] std::string strprintf(const char* format, ...);
[[gnu::format(printf, 1, 0)]] std::string vstrprintf(const char* format, std::va_list arguments);
/// printf onto the end of `out`, allocating only when `out` lacks the room.
[[gnu::format(printf, 2, 3)]] void append_printf(std::string& out, const char* format, ...);
[[gnu::format(printf, 2, 0)]] void append_vprintf(std::string& out, const char* format,
                                                  std::va_list arguments);

constexpr bool is_space(char c) {
    return c == ' ' || (c >= '\t' && c <= '\r');
}

constexpr bool is_digit(char c) {
    return c >= '0' && c <= '9';
}

constexpr bool is_alpha(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

constexpr bool is_alnum(char c) {
    return is_alpha(c) || is_digit(c);
}

constexpr char to_lower(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

constexpr char to_upper(char c) {
    return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
}

/// The value of a hexadecimal digit of either case.
std::optional<unsigned> hex_digit(char c);

std::string to_lower(std::string_view text);
std::string to_upper(std::string_view text);
bool equals_ignore_case(std::string_view a, std::string_view b);

constexpr bool contains(std::string_view text, std::string_view part) {
    return text.find(part) != std::string_view::npos;
}

std::string_view trim(std::string_view text);

/// A whole number with its English ordinal ending: 1st, 2nd, 3rd, 4th, 11th, 21st, 112th.
/// Numbers below zero take "th".
std::string ordinal(std::int64_t n);

/// The pieces between separators, empty ones included: n separators give n + 1 pieces.
std::vector<std::string_view> split(std::string_view text, char sep);

template <typename Texts>
std::string join(const Texts& texts, std::string_view separator) {
    std::string joined;
    std::string_view lead;
    for (const auto& text : texts) {
        joined.append(lead).append(text);
        lead = separator;
    }
    return joined;
}

/// Bytes from outside made fit for a message: printable ASCII as it is, every other byte as \xNN,
/// and beyond `most` bytes of the input cut with "... (<n> bytes)".
std::string printable_excerpt(std::string_view bytes, std::size_t most = 80);

std::string replace_all(std::string_view text, std::string_view from, std::string_view to);

/// The number that a text starts with, else 0, like atoi and atof. The integer saturates.
int leading_int(std::string_view text);
double leading_double(std::string_view text);

/// The number when the whole text is one (and, for a double, finite).
std::optional<int> parse_int(std::string_view text);
std::optional<double> parse_double(std::string_view text);

}  // namespace trov
