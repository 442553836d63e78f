#pragma once

#include <optional>
#include <string>

#include "app/ui/text_keyboard.h"
#include "net/screens/lobby/parts/lobby_kinds.h"

struct SDL_Window;
union SDL_Event;

namespace trov {

struct HitList;
class MenuInput;
struct PointerInput;

namespace lobby {

/// The start page's four text fields: where a session is found and who the player is.
struct Fields {
    std::string name;
    std::string address;
    std::string server;
    std::string code;

    std::string& of(Edit edit);
};

/// Editing one text field with the physical keyboard, the pad or the on-screen keyboard. It
/// owns the edit's state and the keyboard; the field itself is handed in on every call. An edit
/// that ends hands back whether its text is accepted, and the lobby carries out what follows.
/// Main thread only.
class FieldEditor {
public:
    FieldEditor() = default;
    FieldEditor(const FieldEditor&) = delete;
    FieldEditor& operator=(const FieldEditor&) = delete;
    /// Stops text input when an edit is still under way.
    ~FieldEditor();

    /// Starts editing `text`, the field of `edit`, on `window`; `own_keyboard` opens the
    /// on-screen keyboard.
    void begin(Edit edit, After after, std::string& text, SDL_Window* window, bool own_keyboard);
    /// Ends the edit, giving the field its old text back unless `keep`; hands back what was
    /// to follow.
    After end(MenuInput& input, std::string& text, bool keep);

    /// One frame of an edit under way. Hands back, when the edit ends, whether its text is
    /// accepted.
    std::optional<bool> frame(MenuInput& input, PointerInput& pointer, const HitList& hits,
                              std::string& text);
    /// Taps with the on-screen keyboard closed: one on anything but the field's own row
    /// confirms.
    std::optional<bool> pointer(PointerInput& pointer, const HitList& hits);
    /// A window event while editing. Hands back, when it ends the edit, whether its text is
    /// accepted.
    std::optional<bool> event(MenuInput& input, const SDL_Event& event, std::string& text);

    bool editing() const { return editing_; }
    Edit edit() const { return edit_; }
    After after() const { return after_; }
    /// The start row of the field being edited.
    int row() const;
    TextKeyboard& keyboard() { return keyboard_; }
    const TextKeyboard& keyboard() const { return keyboard_; }

private:
    Edit edit_ = Edit::address;
    After after_ = After::nothing;
    bool editing_ = false;
    std::string backup_;
    TextKeyboard keyboard_;
    SDL_Window* window_ = nullptr;
};

}  // namespace lobby
}  // namespace trov
