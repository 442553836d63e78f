#include "menu/flow/text_box.h"

#include <algorithm>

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

}  // namespace trov::menu::flow
