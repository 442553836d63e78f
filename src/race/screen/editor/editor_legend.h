#pragma once

#include <cstdint>
#include <string>

union SDL_Event;

namespace trov::race_screen {

/// How the player works the camera editor; it chooses the legend.
enum class EditorInput : std::uint8_t { mouse = 0, pad = 1, touch = 2 };

/// Follows the way the player last worked the editor: a mouse button, a key or the wheel, a pad
/// button or a stick pushed far, or a finger. Mouse events made from touches, and touches made
/// from the mouse, do not count. Owned by the camera editor; main thread only.
class InputWatch {
public:
    void note(const SDL_Event& event);
    /// Before any input: touch in the touch layout, else the pad when one is connected.
    void settle(bool touch_layout);
    EditorInput kind() const { return kind_; }
    void set(EditorInput kind) {
        kind_ = kind;
        known_ = true;
    }

private:
    EditorInput kind_ = EditorInput::mouse;
    bool known_ = false;
};

/// The legend line for a way of working the editor, on the mirror page or the camera page, for a
/// seated camera or a free one. Braces name the button prompts that the UI draws as glyphs.
std::string legend_text(EditorInput input, bool mirror_page, bool seated);

}  // namespace trov::race_screen
