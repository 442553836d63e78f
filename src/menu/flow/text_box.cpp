/*
 * Edits a byte string at a cursor, within a limit. The fields are public, so an edit brings the
 * cursor back within the text before using it, as `insert` and `erase` of a string throw for a
 * position past the end. `type` maps each typed character through `key_for` to one that the page
 * offers and then inserts it.
 */
#include "menu/flow/text_box.h"

#include <algorithm>
#include <cctype>

namespace trov::menu::flow {

void TextBox::reset(std::string initial, std::size_t max_length) {
    limit = max_length;
    text = std::move(initial);
    text.resize(std::min(text.size(), limit));
    cursor = text.size();
}

bool TextBox::insert(const std::string& characters) {
    if (text.size() >= limit) {
        return false;
    }
    cursor = std::min(cursor, text.size());
    text.insert(cursor++, 1, characters.empty() ? ' ' : characters.front());
    return true;
}

bool TextBox::back_space() {
    // Also clamps the cursor. With the cursor at 2, "ABC" becomes "AC"; on an empty text the erase
    // does nothing.
    move(-1);
    const bool had_text = !text.empty();
    text.erase(cursor, 1);
    return had_text;
}

bool TextBox::move(int direction) {
    cursor = std::min(cursor, text.size());
    if (direction < 0 && cursor > 0) {
        --cursor;
        return true;
    }
    if (direction > 0 && cursor < text.size()) {
        ++cursor;
        return true;
    }
    return false;
}

bool TextBox::type(std::string_view typed, std::string_view keys) {
    bool typed_any = false;
    for (const char c : typed) {
        if (const std::optional<char> key = key_for(c, keys); key && insert(std::string(1, *key))) {
            typed_any = true;
        }
    }
    return typed_any;
}

std::optional<char> key_for(char typed, std::string_view keys) {
    const auto offered = [keys](char c) { return keys.find(c) != std::string_view::npos; };
    if (offered(typed)) {
        return typed;
    }
    const unsigned char byte = static_cast<unsigned char>(typed);
    // Bytes from 0x80 up are no ASCII letters and get no other case here. With only "A" offered,
    // an "a" gives "A".
    if (byte >= 0x80 || !std::isalpha(byte)) {
        return std::nullopt;
    }
    const char other =
        static_cast<char>(std::isupper(byte) ? std::tolower(byte) : std::toupper(byte));
    if (offered(other)) {
        return other;
    }
    return std::nullopt;
}

void add_key(std::string& keys, std::string_view text) {
    if (text.size() == 1 && keys.find(text.front()) == std::string::npos) {
        keys += text.front();
    }
}

}  // namespace trov::menu::flow
