/*
 * Runs the dialog that renames a custom camera. start chooses between the game's own keyboard and
 * system text input, and that choice decides where editing happens: in update for the game's
 * keyboard, in on_event otherwise. Both paths pass edits through set_text and close through
 * end_naming, which stores the name. Without the game's keyboard, draw also records the rectangles
 * that press and clickable test, so clicks are judged against the last frame drawn.
 */
#include "screens/settings/naming.h"

#include <SDL3/SDL_events.h>

#include <algorithm>
#include <cmath>

#include "app/app.h"
#include "app/ui/text_entry.h"
#include "app/ui/ui.h"
#include "core/text/strings.h"
#include "core/text/utf8.h"
#include "race/camera/custom_camera.h"
#include "screens/settings/palette.h"

namespace trov::settings {

namespace {

/// The end of `text` that fits in `room`, after "..." where its start was dropped.
std::string tail_that_fits(const std::string& text, float room) {
    std::string shown = text;
    bool dropped = false;
    // The dots are measured only once something has been dropped, so a text that fits whole is not
    // shortened to make room for them. If not even one character fits, the result is just the
    // dots.
    while (!shown.empty() && Ui::text_width((dropped ? "..." : "") + shown) > room) {
        std::size_t cut = 1;
        // Removes a whole UTF-8 character at a time: for a two-byte letter the cut becomes 2, as
        // half of it would leave invalid text.
        while (cut < shown.size() && utf8::is_continuation(shown[cut])) {
            ++cut;
        }
        shown.erase(0, cut);
        dropped = true;
    }
    if (dropped) {
        shown = "..." + shown;
    }
    return shown;
}

}  // namespace

std::string cut_name(std::string_view name) {
    return std::string(utf8::cut(name, kNameBytes));
}

void Naming::start(App& app, int camera_id, std::string name) {
    open_ = true;
    camera = camera_id;
    text = cut_name(name);
    caret = 0;
    // Forgets pointer actions left from an earlier opening.
    pointer = {};
    const bool game_keyboard = use_game_keyboard(app, false);
    start_text_input(app.window, game_keyboard);
    if (game_keyboard) {
        keyboard.open("Camera name", "OK");
    }
}

void Naming::set_text(std::string next) {
    next = cut_name(next);
    // Typing past the limit is cut back to the same text, which counts as no change and leaves the
    // caret's clock running.
    if (next != text) {
        text = std::move(next);
        caret = 0;
    }
}

void Naming::update(App& app, double dt) {
    caret += dt;
    // With system text input only the caret's clock advances here; the edits arrive as events.
    if (!keyboard.is_open()) {
        return;
    }
    std::string edited = text;
    const EditResult result = keyboard.update(app.menu_input, pointer.actions, edited);
    // on_event gathers these actions between frames; left in place they would be applied again in
    // the next update.
    pointer.actions.clear();
    set_text(std::move(edited));
    if (result != EditResult::editing) {
        end_naming(app, result == EditResult::accept);
    }
}

void Naming::press(App& app, float x, float y) {
    if (ok.contains(x, y)) {
        end_naming(app, true);
    } else if (cancel.contains(x, y)) {
        end_naming(app, false);
    } else if (!text.empty() && clear.contains(x, y)) {
        // No set_text here, so the caret is restarted by hand.
        text.clear();
        caret = 0;
    } else if (box.contains(x, y)) {
        start_text_input(app.window, false);
    }
}

void Naming::on_event(App& app, const SDL_Event& event) {
    if (keyboard.is_open()) {
        pointer.event(event);
        if (event.type == SDL_EVENT_KEY_DOWN) {
            const SDL_Keycode key = event.key.key;
            // The arrow keys pass, because the game's keyboard is steered through menu_input.
            // Other keys are swallowed so that they do not count as menu presses as well.
            if (key != SDLK_UP && key != SDLK_DOWN && key != SDLK_LEFT && key != SDLK_RIGHT) {
                app.menu_input.swallow_press();
            }
        }
        return;
    }
    float x = 0;
    float y = 0;
    if (pointer_down(event, x, y)) {
        press(app, x, y);
        return;
    }
    std::string edited = text;
    const EditResult result = text_field_event(event, edited, false);
    set_text(std::move(edited));
    if (result != EditResult::editing) {
        end_naming(app, result == EditResult::accept);
    }
}

void Naming::end_naming(App& app, bool accept) {
    // A second call does nothing, so the press is not swallowed and the name not written twice.
    if (!open_) {
        return;
    }
    open_ = false;
    keyboard = {};
    stop_text_input(app.window);
    app.menu_input.swallow_press();
    // Trimmed before the cut, so blanks at the start do not use up the 40 bytes.
    const std::string name = cut_name(trim(text));
    if (!accept || name.empty()) {
        return;
    }
    // The list is loaded afresh from the configuration and only the name of the matching id
    // changes. If that id is gone, the list is saved with its names as they were.
    std::vector<race::CustomCamera> cameras = race::load_custom_cameras(app.config);
    for (race::CustomCamera& each : cameras) {
        if (each.id == camera) {
            each.name = name;
        }
    }
    race::save_custom_cameras(app.config, cameras);
    app.save_config();
}

void Naming::draw(Ui& ui) {
    if (keyboard.is_open()) {
        keyboard.draw(ui, text);
        return;
    }
    const float button_h = ui.touch ? 32.0f : 20.0f;
    const float box_h = ui.touch ? 34.0f : 22.0f;
    ui.fill(0, 0, ui.width, ui.height, palette::kShade);
    const float w = std::min(ui.safe.w - 24, ui.touch ? 480.0f : 420.0f);
    // The 50 is 26 above the box, 10 between box and buttons and 14 below them; without touch
    // another 14 makes room for the hint.
    const float h = button_h + box_h + 50 + (ui.touch ? 0.0f : 14.0f);
    const float x = ui.safe.x + (ui.safe.w - w) / 2;
    const float y = ui.touch ? ui.safe.y + 12 : std::floor((ui.height - h) / 2 - 16);
    ui.fill_round(x, y, w, h, 6, palette::kBar);
    ui.frame_round(x, y, w, h, 6, 1, palette::kAccent);
    ui.text(x + 12, y + 10, "Camera name", palette::kAccent);
    // Set before the two calls below, which place the Clear button, OK and Cancel relative to it.
    box = {x + 12, y + 26, w - 24, box_h};
    draw_box(ui);
    draw_buttons(ui, x, w, button_h);
}

void Naming::draw_box(Ui& ui) {
    ui.fill_round(box.x, box.y, box.w, box.h, 4, palette::kBox);
    ui.frame_round(box.x, box.y, box.w, box.h, 4, 1.5f, palette::kAccent);
    float room = box.w - 20;
    clear = {};
    if (!text.empty()) {
        const float cw = std::ceil(Ui::text_width("Clear")) + (ui.touch ? 20.0f : 14.0f);
        clear = {box.right() - 3 - cw, box.y + 3, cw, box.h - 6};
        ui.button(clear, "Clear", false);
        // The text must end before the Clear button, so its width and a gap of 6 come off the
        // room.
        room -= cw + 6;
    }
    const std::string shown = tail_that_fits(text, room);
    const float ty = std::floor(box.y + (box.h - 8) / 2);
    ui.text(box.x + 8, ty, shown);
    // Visible for the first 0.6 of each second. As the clock restarts at 0 on a change, the caret
    // shows right after typing.
    if (std::fmod(caret, 1.0) < 0.6) {
        ui.fill(box.x + 8 + Ui::text_width(shown) + 1, box.y + 4, 1.5f, box.h - 8,
                palette::kAccent);
    }
}

void Naming::draw_buttons(Ui& ui, float x, float w, float button_h) {
    const float bw = ui.touch ? 110.0f : 90.0f;
    const float by = box.bottom() + 10;
    // Placed from the right edge: with a panel 420 wide and buttons of 90, OK starts at 318 and
    // Cancel at 220 from its left side.
    ok = {x + w - 12 - bw, by, bw, button_h};
    cancel = {ok.x - 8 - bw, by, bw, button_h};
    ui.button(ok, "OK", false, false, true);
    ui.button(cancel, "Cancel", false);
    if (!ui.touch) {
        const char* hint = Ui::prompts_keyboard()
                               ? "{Cross|Return}: OK    {Circle|Escape}: cancel"
                               : "{Up/Down}: letter    {Right}: add    {Left}: delete    {Cross}: "
                                 "OK    {Circle}: cancel";
        ui.text(x + 12, by + 26, Ui::clip(hint, w - 24), palette::kMuted);
    }
}

bool Naming::clickable(float x, float y) const {
    if (keyboard.is_open()) {
        return keyboard.clickable(x, y);
    }
    // Clear counts only while there is text, the same condition under which it is drawn and can be
    // pressed.
    return ok.contains(x, y) || cancel.contains(x, y) || (!text.empty() && clear.contains(x, y));
}

}  // namespace trov::settings
