/*
 * Formats, converts, searches and parses byte text without consulting the locale for letter case
 * or white space. The printf family funnels into `append_vprintf`, which does the measuring and
 * the writing for the other three. The number parsers copy their view into a string first, because
 * `strtoll` and `strtod` need a terminated text. `trim` and `split` return views into the caller's
 * text, so that text must outlive the result, while the other text functions build new strings.
 */
#include "core/text/strings.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace trov {

std::string strprintf(const char* format, ...) {
    std::va_list arguments;
    va_start(arguments, format);
    std::string text = vstrprintf(format, arguments);
    va_end(arguments);
    return text;
}

std::string vstrprintf(const char* format, std::va_list arguments) {
    std::string text;
    append_vprintf(text, format, arguments);
    return text;
}

void append_printf(std::string& out, const char* format, ...) {
    std::va_list arguments;
    va_start(arguments, format);
    append_vprintf(out, format, arguments);
    va_end(arguments);
}

void append_vprintf(std::string& out, const char* format, std::va_list arguments) {
    char small[256];
    // Formatting consumes a va_list, and a long text is formatted twice, so the first try works on
    // a copy and leaves `arguments` fresh for the second.
    std::va_list first_try;
    va_copy(first_try, arguments);
    // `vsnprintf` returns the full length even when it cuts the text, and a negative number on an
    // error, which becomes 0 here and appends nothing.
    const std::size_t length = std::max(0, std::vsnprintf(small, sizeof small, format, first_try));
    va_end(first_try);
    // The buffer also holds the terminator, so 255 characters fit and 256 take the second pass.
    if (length < sizeof small) {
        out.append(small, length);
        return;
    }
    const std::size_t at = out.size();
    out.resize(at + length);
    // The terminator lands on the string's own, which holds a zero already.
    std::vsnprintf(out.data() + at, length + 1, format, arguments);
}

std::optional<unsigned> hex_digit(char c) {
    if (is_digit(c)) {
        return c - '0';
    }
    // Folding the case first leaves one range to test: 'F' becomes 'f' and gives 5 + 10 = 15.
    const char lower = to_lower(c);
    if (lower >= 'a' && lower <= 'f') {
        return lower - 'a' + 10;
    }
    return std::nullopt;
}

std::string to_lower(std::string_view text) {
    std::string lower(text);
    for (char& c : lower) {
        c = to_lower(c);
    }
    return lower;
}

std::string to_upper(std::string_view text) {
    std::string upper(text);
    for (char& c : upper) {
        c = to_upper(c);
    }
    return upper;
}

bool equals_ignore_case(std::string_view a, std::string_view b) {
    return std::ranges::equal(a, b, [](char x, char y) { return to_lower(x) == to_lower(y); });
}

std::string_view trim(std::string_view text) {
    while (!text.empty() && is_space(text.front())) {
        text.remove_prefix(1);
    }
    while (!text.empty() && is_space(text.back())) {
        text.remove_suffix(1);
    }
    return text;
}

std::vector<std::string_view> split(std::string_view text, char sep) {
    std::vector<std::string_view> pieces;
    // "a,,b" gives "a", "" and "b". What follows the last separator is pushed after the loop, so
    // an empty text still gives one empty piece.
    for (std::size_t end; (end = text.find(sep)) != std::string_view::npos;) {
        pieces.push_back(text.substr(0, end));
        text.remove_prefix(end + 1);
    }
    pieces.push_back(text);
    return pieces;
}

std::string replace_all(std::string_view text, std::string_view from, std::string_view to) {
    std::string replaced;
    // An empty `from` would be found at 0 for ever, so it skips the loop and the text comes back
    // unchanged. Replaced text is not searched again: "aaa" with "aa" to "b" gives "ba".
    for (std::size_t at; !from.empty() && (at = text.find(from)) != std::string_view::npos;) {
        replaced.append(text.substr(0, at)).append(to);
        text.remove_prefix(at + from.size());
    }
    return replaced.append(text);
}

int leading_int(std::string_view text) {
    const long long value = std::strtoll(std::string(text).c_str(), nullptr, 10);
    // `strtoll` itself stops at the limits of long long, so "99999999999999999999" still clamps to
    // INT_MAX.
    return static_cast<int>(std::clamp<long long>(value, INT_MIN, INT_MAX));
}

double leading_double(std::string_view text) {
    return std::strtod(std::string(text).c_str(), nullptr);
}

std::optional<int> parse_int(std::string_view text) {
    const std::string copy(text);
    char* end = nullptr;
    const long long value = std::strtoll(copy.c_str(), &end, 10);
    // `end` must reach the copy's last byte, which refuses "12x" and "12 ". An empty text needs
    // its own test, as `end` equals both its start and its end.
    if (copy.empty() || end != copy.c_str() + copy.size() || value < INT_MIN || value > INT_MAX) {
        return std::nullopt;
    }
    return static_cast<int>(value);
}

std::optional<double> parse_double(std::string_view text) {
    const std::string copy(text);
    char* end = nullptr;
    const double value = std::strtod(copy.c_str(), &end);
    // `strtod` also reads "inf" and "nan" and turns "1e999" into infinity; the finite test refuses
    // all three.
    if (copy.empty() || end != copy.c_str() + copy.size() || !std::isfinite(value)) {
        return std::nullopt;
    }
    return value;
}

namespace {

const char* ordinal_suffix(std::int64_t n) {
    const std::int64_t tens = n % 100;
    const std::int64_t last = n % 10;
    // 11 to 13 take "th" whatever their last digit, as in 112, whereas 21 goes on to "st".
    // Refusing negative numbers here also keeps `last` from being a negative index below.
    if (n < 0 || (tens >= 11 && tens <= 13) || last == 0 || last > 3) {
        return "th";
    }
    constexpr const char* kSuffixes[] = {"", "st", "nd", "rd"};
    return kSuffixes[last];
}

}  // namespace

std::string ordinal(std::int64_t n) {
    return std::to_string(n) + ordinal_suffix(n);
}

std::string printable_excerpt(std::string_view bytes, std::size_t most) {
    std::string text;
    for (const char c : bytes.substr(0, most)) {
        const auto byte = static_cast<unsigned char>(c);
        // The backslash is escaped as well, as \x5c, so that one in the input can't be mistaken
        // for the start of an escape.
        if (byte >= 0x20 && byte < 0x7F && c != '\\') {
            text += c;
        } else {
            text += strprintf("\\x%02x", byte);
        }
    }
    if (bytes.size() > most) {
        text += strprintf("... (%zu bytes)", bytes.size());
    }
    return text;
}

}  // namespace trov
