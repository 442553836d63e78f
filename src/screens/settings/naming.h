#pragma once

#include <string>

#include "app/ui/input/pointer_input.h"
#include "app/ui/text_keyboard.h"
#include "core/maths/ui_rect.h"

union SDL_Event;

namespace trov {
class App;
class Ui;
}  // namespace trov

namespace trov::settings {

/// Names take at most this many bytes, cut before a character that would pass the limit.
inline constexpr std::size_t kNameBytes = 40;

std::string cut_name(std::string_view name);

/// The dialog in which a custom camera gets a new name, typed on the system's keyboard or on the
/// game's own. Accepting writes the name into the configuration at once. Main thread only.
struct Naming {
    bool open_ = false;
    int camera = 0;  ///< the id of the camera being named
    std::string text;
    double caret = 0;  ///< seconds since the text last changed
    UiRect box{};
    UiRect clear{};
    UiRect ok{};
    UiRect cancel{};
    TextKeyboard keyboard;
    PointerInput pointer;

    void start(App& app, int camera_id, std::string name);
    bool is_open() const { return open_; }
    void update(App& app, double dt);
    void on_event(App& app, const SDL_Event& event);
    /// Closes the dialog; with `accept` a name that is not blank becomes the camera's.
    void end_naming(App& app, bool accept);
    void draw(Ui& ui);
    bool clickable(float x, float y) const;

private:
    void set_text(std::string next);
    void press(App& app, float x, float y);
    /// The name's box with its Clear button, the end of the name that fits and the caret.
    void draw_box(Ui& ui);
    /// OK and Cancel under the box, with the keys' hint.
    void draw_buttons(Ui& ui, float x, float w, float button_h);
};

}  // namespace trov::settings
