/*
 * Searches message text for one quoted key and copies the string after it, without building a
 * document tree. `string_value` finds the key and the opening quote of its value, `string_from`
 * copies up to the closing quote, and the named readers pick the key that suits their message.
 */
#include "app/platform/presence/discord_reader.h"

#include "core/text/strings.h"

namespace trov::platform::discord {
namespace {

constexpr bool is_json_space(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

/// The bytes of a string that starts after its opening quote; none when it is never closed.
std::string string_from(std::string_view json, std::size_t position, bool& closed) {
    std::string value;
    closed = false;
    while (position < json.size()) {
        const char c = json[position++];
        if (c == '"') {
            closed = true;
            return value;
        }
        // For `a\"b` the value is `a"b`, and a `\n` escape comes out as the letter n. A backslash
        // as the last byte leaves the string unclosed.
        if (c == '\\') {
            if (position == json.size()) {
                break;
            }
            value += json[position++];
        } else {
            value += c;
        }
    }
    return {};
}

}  // namespace

std::string string_value(std::string_view json, std::string_view key) {
    const std::string quoted = '"' + std::string(key) + '"';
    const std::size_t found = json.find(quoted);
    if (found == std::string_view::npos) {
        return {};
    }
    std::size_t position = json.find(':', found + quoted.size());
    if (position == std::string_view::npos) {
        return {};
    }
    ++position;
    while (position < json.size() && is_json_space(json[position])) {
        ++position;
    }
    // Null, a number or an object after the colon, as in `"evt":null`, reads as empty.
    if (position == json.size() || json[position] != '"') {
        return {};
    }
    bool closed = false;
    std::string value = string_from(json, position + 1, closed);
    return closed ? value : std::string();
}

bool is_ready(std::string_view json) {
    return string_value(json, "evt") == "READY";
}

std::string error_message(std::string_view json) {
    return string_value(json, "message");
}

std::string event_name(std::string_view json) {
    // Tested first, so an error counts as one whatever its `cmd` says; other replies that are no
    // dispatch give no event.
    if (contains(json, "\"evt\":\"ERROR\"")) {
        return "ERROR";
    }
    if (string_value(json, "cmd") == "DISPATCH") {
        return string_value(json, "evt");
    }
    return {};
}

std::string join_secret(std::string_view json) {
    return string_value(json, "secret");
}

}  // namespace trov::platform::discord
