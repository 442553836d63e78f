#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace trov::menu::flow {

/// What is being typed on the name-entry page. Each edit returns whether it had any effect.
struct TextBox {
    std::string text;
    std::size_t cursor = 0;
    std::size_t limit = 0;  ///< In bytes.

    void reset(std::string initial, std::size_t max_length);

    /// Inserts the first of the characters, or a blank when there are none.
    bool insert(const std::string& characters);

    /// At the very start it removes the first byte.
    bool back_space();

    /// One byte to the left for a negative direction, to the right for a positive one.
    bool move(int direction);

    /// Characters typed on the computer's keyboard, each as the page's key that types it (see
    /// `key_for`); those that no key types are skipped. True when any went in.
    bool type(std::string_view typed, std::string_view keys);
};

/// The character of the page's keys that one typed on the computer's keyboard stands for: the
/// same, or for a letter the other case when only that has a key; none when no key types it.
/// `keys` holds what the keys type, one character each.
std::optional<char> key_for(char typed, std::string_view keys);

/// Adds what a key types to `keys` when it types one character.
void add_key(std::string& keys, std::string_view text);

}  // namespace trov::menu::flow
