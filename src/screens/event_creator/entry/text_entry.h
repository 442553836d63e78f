#pragma once

#include <cstdint>
#include <string>

#include "app/ui/input/pointer_input.h"
#include "app/ui/text_keyboard.h"

union SDL_Event;

namespace trov {

class App;
class Ui;

namespace event_creator {

struct EditState;

/// Typing the edited event's title or description, or a prize, on a real keyboard through SDL's
/// text input or on the game's own keyboard. While it runs only the entry gets input. The value
/// goes into the edited event when the entry ends with Enter. Main thread only.
class TextEntry {
public:
    enum class Text { none = 0, title, description, number };

    /// The title or the description; `pad_driven` asks for the on-screen keyboard.
    void begin_text(App& app, Text text, const EditState& edit, bool pad_driven);
    /// A number into `target`, at most `max`, shown in the input row of `key`.
    void begin_number(App& app, const std::string& label, const std::string& key,
                      std::int32_t* target, std::uint32_t max, bool pad_driven);
    /// One SDL event while the entry runs.
    void event(App& app, const SDL_Event& event, EditState& edit);
    /// Once a frame: the on-screen keyboard.
    void update(App& app, EditState& edit);
    void end(App& app, bool keep, EditState& edit);

    bool active() const { return text_ != Text::none; }
    bool keyboard_open() const { return keyboard_.is_open(); }
    bool keyboard_clickable(float x, float y) const { return keyboard_.clickable(x, y); }
    /// The key of the input row that shows the typed text, while no on-screen keyboard is up.
    const std::string& key() const { return key_; }
    const std::string& typed() const { return typed_; }
    void draw_keyboard(Ui& ui) { keyboard_.draw(ui, typed_); }

    /// Keeps the digits, at most nine of them.
    static void digits_only(std::string& text);

private:
    void start(App& app, bool pad_driven, bool digits);
    void store_number(EditState& edit, const std::string& text);

    Text text_ = Text::none;
    std::string label_;
    std::string key_;
    std::int32_t* number_target_ = nullptr;
    std::uint32_t number_max_ = 0;
    std::string typed_;
    TextKeyboard keyboard_;
    PointerInput keyboard_pointer_;
};

}  // namespace event_creator
}  // namespace trov
