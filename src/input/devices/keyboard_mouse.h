#pragma once

#include <bitset>
#include <optional>

#include "core/maths/vec.h"
#include "input/bindings/input_source.h"

namespace trov {

/// The keyboard and mouse as one frame sees them.
class KeyboardMouse {
public:
    /// Keeps a press that may be over before the next frame looks.
    void note_key_down(int scancode);
    void update_mouse();
    void end_frame() { keys_pressed.reset(); }

    /// The value of a key, mouse button or mouse axis.
    std::optional<float> read(const InputSource& source) const;

    /// While a text is typed, the keys that type characters read as up, so that a letter typed
    /// does not also press the button it is bound to; Enter, Backspace, Escape, Tab and the
    /// arrows still count.
    void set_typing(bool on) { typing_ = on; }
    bool typing() const { return typing_; }

private:
    bool key_down(int scancode) const;

    std::bitset<512> keys_pressed;
    bool typing_ = false;
    /// -1..1 across the focused window.
    std::optional<Vec2> mouse;
};

}  // namespace trov
