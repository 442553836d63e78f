#pragma once

#include <string>
#include <vector>

#include "app/ui/input/menu_input.h"
#include "app/ui/input/pointer_input.h"
#include "app/ui/text_entry.h"

namespace trov {

class Ui;

/// The on-screen keyboard, worked with menu buttons, mouse or touch. A plain value held by the
/// screen whose text it edits.
struct TextKeyboard {
    enum class Layout { full, digits };

    struct Key {
        enum class Kind : std::uint8_t { character, shift, space, erase, paste, cancel, accept };

        Kind kind = Kind::character;
        char ch = 0;
        int row = 0;
        float col = 0;  ///< in key units, as is the width
        float width = 1;
        UiRect rect{};  ///< where it was last drawn
    };

    bool open_ = false;
    bool caps = false;
    Layout layout = Layout::full;
    int rows = 0;
    int cols = 0;
    int cursor = 0;
    std::string title;
    std::string done_label;
    std::vector<Key> keys;

    void open(std::string new_title, std::string new_done_label, bool upper_case = false,
              Layout new_layout = Layout::full);
    bool is_open() const { return open_; }

    EditResult press(int index, std::string& text);
    EditResult update(const MenuInput& input, const std::vector<PointerInput::Action>& actions,
                      std::string& text);
    void draw(Ui& ui, const std::string& text);

    bool clickable(float x, float y) const;
    /// The key of that row whose centre is nearest to x, in key units.
    int nearest(int row, float x) const;

private:
    EditResult close(EditResult result);
    EditResult follow_pointer(const std::vector<PointerInput::Action>& actions, std::string& text);
    void move_cursor(const MenuInput& input);
    int key_at(float x, float y) const;
    std::string label(const Key& key) const;
};

/// An event while a text field is being typed in. With the keyboard open, the pointer's events go
/// to `keyboard_pointer` and the keys other than the arrows are swallowed, so that the menus do
/// not also act on them. Without it, a press of the pointer ends the field, which this reports.
bool pointer_ends_field(const SDL_Event& event, const TextKeyboard& keyboard,
                        PointerInput& keyboard_pointer, MenuInput& input);

}  // namespace trov
