/*
 * Stores paths in an IniDocument so that they survive being saved and parsed again. set_path_value
 * quotes and escapes only text that the plain format would alter, and path_value reverses it on
 * reading. Quoted text that doesn't decode is returned exactly as stored, so reading never fails.
 */
#include "core/documents/ini_paths.h"

#include <algorithm>
#include <optional>

#include "core/text/strings.h"

namespace trov {
namespace {

constexpr char kQuote = '"';
constexpr char kEscape = '\\';
constexpr std::string_view kHexDigits = "0123456789abcdef";

// The byte must be unsigned: where char is signed, the bytes of a UTF-8 name from 0x80 up would be
// negative and count as control characters.
bool is_control(unsigned char byte) {
    return byte < 0x20 || byte == 0x7F;
}

/// A plain value reads back as itself.
bool needs_quotes(std::string_view value) {
    if (value.empty()) {
        return false;
    }
    // parse trims blanks at the ends, serialize turns line breaks into blanks, and a leading quote
    // could be taken for quoting. A backslash alone needs nothing, so C:\maps is stored unchanged.
    return value.front() == kQuote || is_space(value.front()) || is_space(value.back()) ||
           std::ranges::any_of(value,
                               [](char c) { return is_control(static_cast<unsigned char>(c)); });
}

void append_escaped(std::string& out, char c) {
    const auto byte = static_cast<unsigned char>(c);
    switch (c) {
    case '\n':
        out += "\\n";
        return;
    case '\r':
        out += "\\r";
        return;
    case '\t':
        out += "\\t";
        return;
    case kQuote:
    case kEscape:
        out += kEscape;
        out += c;
        return;
    default:
        break;
    }
    if (is_control(byte)) {
        out += "\\x";
        // The high half comes first: byte 0x1B gives digits 1 and 11, written as \x1b.
        out += kHexDigits[byte >> 4];
        out += kHexDigits[byte & 0xF];
    } else {
        out += c;
    }
}

std::optional<int> hex_digit(char c) {
    // A digit's position in the table is its value, and lowering the case first lets "1B" and "1b"
    // read alike.
    const std::size_t at = kHexDigits.find(to_lower(c));
    return at == std::string_view::npos ? std::nullopt : std::optional(static_cast<int>(at));
}

/// The text between the quotes, unescaped; none when an escape is not one of ours.
std::optional<std::string> unescaped(std::string_view inner) {
    std::string out;
    for (std::size_t i = 0; i < inner.size(); ++i) {
        // quoted_value escapes inner quotes, so a bare one means the text has some other origin
        // and the whole of it is refused.
        if (inner[i] == kQuote) {
            return std::nullopt;
        }
        if (inner[i] != kEscape) {
            out += inner[i];
            continue;
        }
        // Moves on to the character after the backslash; a backslash at the very end has none and
        // is refused.
        if (++i == inner.size()) {
            return std::nullopt;
        }
        switch (inner[i]) {
        case 'n':
            out += '\n';
            break;
        case 'r':
            out += '\r';
            break;
        case 't':
            out += '\t';
            break;
        case kQuote:
        case kEscape:
            out += inner[i];
            break;
        case 'x': {
            const std::optional<int> high =
                i + 1 < inner.size() ? hex_digit(inner[i + 1]) : std::nullopt;
            const std::optional<int> low =
                i + 2 < inner.size() ? hex_digit(inner[i + 2]) : std::nullopt;
            if (!high || !low) {
                return std::nullopt;
            }
            // For \x1b this is 1 << 4 | 11, or 27. The index then skips both digits, and the
            // loop's own step moves past the last one.
            out += static_cast<char>(*high << 4 | *low);
            i += 2;
            break;
        }
        default:
            return std::nullopt;
        }
    }
    return out;
}

}  // namespace

std::string quoted_value(std::string_view value) {
    if (!needs_quotes(value)) {
        return std::string(value);
    }
    std::string out(1, kQuote);
    for (const char c : value) {
        append_escaped(out, c);
    }
    out += kQuote;
    return out;
}

std::string unquoted_value(std::string_view stored) {
    // The length test keeps a lone quote from counting as both the opening and the closing one,
    // and keeps size() - 2 below from wrapping round.
    if (stored.size() < 2 || stored.front() != kQuote || stored.back() != kQuote) {
        return std::string(stored);
    }
    // A hand-typed "C:\maps" in quotes holds \m, which is no known escape, so it comes back whole,
    // quotes included.
    return unescaped(stored.substr(1, stored.size() - 2)).value_or(std::string(stored));
}

std::string path_value(const IniDocument& ini, std::string_view section, std::string_view key) {
    return unquoted_value(ini.get_or(section, key));
}

void set_path_value(IniDocument& ini, std::string_view section, std::string_view key,
                    std::string_view path) {
    ini.set(section, key, quoted_value(path));
}

std::string path_value(const IniDocument& ini, const ConfigKey& key) {
    return path_value(ini, key.section, key.name);
}

void set_path_value(IniDocument& ini, const ConfigKey& key, std::string_view path) {
    set_path_value(ini, key.section, key.name, path);
}

}  // namespace trov
