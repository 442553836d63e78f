#pragma once

#include <string>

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
};

}  // namespace trov::menu::flow
