/*
 * Captures an input for a binding in two timed phases. request enters the releasing phase, update
 * moves on to listening once the inputs are let go or the wait runs out, and then polls the
 * bindings for either a single input or a chord. The sign of chord picks the path throughout: 0 or
 * more is an action number, negative means a single input. All ways out go through finish, which
 * ends the capture in the bindings and returns the state to none.
 */
#include "screens/settings/input_capture.h"

#include <SDL3/SDL_events.h>

#include <cmath>

#include "app/app.h"
#include "app/ui/ui.h"
#include "input/input_manager.h"
#include "screens/settings/notice.h"
#include "screens/settings/palette.h"

namespace trov::settings {
namespace {

// Seconds: the longest wait for a release, the time to listen, and how long a refusal stays in the
// footer.
constexpr double kReleaseWait = 1.5;
constexpr double kListening = 6;
constexpr double kRefusalNotice = 4;

bool pad_busy(const PadState& pad) {
    if (pad.buttons != 0) {
        return true;
    }
    for (const std::uint8_t axis : pad.axes) {
        // Axes rest near 128, and 39 steps to either side are allowed for drift: 89 and 167 still
        // count as released, 88 and 168 as held.
        if (axis < 89 || axis > 167) {
            return true;
        }
    }
    return false;
}

bool cancels(const SDL_Event& event) {
    switch (event.type) {
    case SDL_EVENT_KEY_DOWN:
        return event.key.key == SDLK_ESCAPE || event.key.key == SDLK_AC_BACK;
    case SDL_EVENT_MOUSE_BUTTON_DOWN:
    case SDL_EVENT_FINGER_DOWN:
        return true;
    default:
        return false;
    }
}

}  // namespace

// Outside a race one text serves all targets. In a race the two look axes have their own, and any
// other target falls through to the steering text.
std::string refusal_text(bool race, const PadTarget& target) {
    if (!race) {
        return "A button or key can't move a stick both ways: use the D-pad rows.";
    }
    if (target == PadTarget::of(PadAxis::RX)) {
        return "A button or key can't look both ways: bind it to Look left or Look right.";
    }
    if (target == PadTarget::of(PadAxis::RY)) {
        return "A button or key can't look both ways: bind it to Look back.";
    }
    return "A button or key can't steer both ways: bind it to Steer left or Steer right.";
}

void InputCapture::request(int for_player, bool for_race, bool adding, const PadTarget& what,
                           std::string label, int chord_action) {
    state = State::releasing;
    player = for_player;
    race = for_race;
    add = adding;
    target = what;
    name = std::move(label);
    time = kReleaseWait;
    chord = chord_action;
}

bool InputCapture::inputs_held(const App& app) const {
    return pad_busy(app.input->any_pad) ||
           pad_busy(app.input->players[static_cast<std::size_t>(player)].menu_pad);
}

void InputCapture::update(App& app, Notice& notice, double dt) {
    time -= dt;
    if (state == State::releasing) {
        // Both conditions are needed: an axis stuck at 170 would otherwise hold up the capture for
        // good, whereas now listening starts after 1.5 seconds regardless.
        if (inputs_held(app) && time > 0) {
            return;
        }
        if (chord >= 0) {
            app.input->bindings.begin_chord_capture(player);
        } else {
            app.input->bindings.begin_capture(player);
        }
        state = State::listening;
        time = kListening;
        return;
    }
    if (state == State::listening) {
        if (chord >= 0) {
            listen_chord(app);
        } else {
            listen_single(app, notice);
        }
    }
}

void InputCapture::listen_single(App& app, Notice& notice) {
    InputManager& input = *app.input;
    if (const std::optional<Capture> captured = input.bindings.poll_capture()) {
        // The last-but-one argument asks to replace the present inputs, hence the negated `add`.
        const bool bound =
            race ? input.bindings.bind_race(player, target, captured->source, !add, captured->rest)
                 : input.bindings.bind(player, target, captured->source, !add, captured->rest);
        if (!bound) {
            // A refusal also ends the capture, so the player has to start again from the row.
            notice.show(refusal_text(race, target), kRefusalNotice);
        }
        finish(app);
        return;
    }
    // Checked after the poll, so an input that arrives in the same frame as the timeout is still
    // bound. The bindings may also have stopped capturing by themselves.
    if (time <= 0 || !input.bindings.capturing()) {
        finish(app);
    }
}

void InputCapture::listen_chord(App& app) {
    InputManager& input = *app.input;
    if (const std::optional<Chord> chord_done = input.bindings.poll_chord()) {
        input.bindings.bind_chord(player, static_cast<PadAction>(chord), *chord_done, !add);
        finish(app);
        return;
    }
    const bool holding = !input.bindings.capture_chord().inputs.empty();
    // The timeout counts only while nothing is held. With two buttons down when the time reaches
    // 0, listening goes on until the chord is complete.
    if (!input.bindings.capturing() || (time <= 0 && !holding)) {
        finish(app);
    }
}

// Shared by success, refusal, timeout and cancel. The press is swallowed so that the input which
// ended the capture does not also act on the menu behind it.
void InputCapture::finish(App& app) {
    app.input->bindings.end_capture();
    state = State::none;
    app.menu_input.swallow_press();
    app.save_config();
}

void InputCapture::on_event(App& app, const SDL_Event& event) {
    if (active() && cancels(event)) {
        finish(app);
    }
}

void InputCapture::draw(App& app, Ui& ui) const {
    const UiRect panel{(ui.width - 400) / 2, (ui.height - 70) / 2, 400, 70};
    ui.fill(panel.x, panel.y, panel.w, panel.h, palette::kBar);
    ui.frame(panel.x, panel.y, panel.w, panel.h, palette::kAccent);
    if (state == State::releasing) {
        ui.text_center_in(panel.x, panel.w, panel.y + 20, "Release all inputs...");
        return;
    }
    // Rounded up, so 5.2 seconds left reads 6. The lower bound matters for chords, where the time
    // can fall below 0 while inputs are held.
    const std::string countdown = "Cancels in " +
                                  std::to_string(static_cast<int>(std::ceil(std::max(time, 0.0)))) +
                                  "s (Esc, Back or a tap: now)";
    if (chord < 0) {
        ui.text(panel.x + 8, panel.y + 12, (add ? "Add input for " : "Press input for ") + name,
                palette::kAccent);
        ui.text(panel.x + 8, panel.y + 28, "Key, button, trigger, stick or wheel axis",
                palette::kMuted);
    } else {
        ui.text(panel.x + 8, panel.y + 12, (add ? "Add inputs for " : "Inputs for ") + name,
                palette::kAccent);
        const Chord& held = app.input->bindings.capture_chord();
        if (held.inputs.empty()) {
            ui.text(panel.x + 8, panel.y + 28, "Hold them together, then let go", palette::kMuted);
        } else {
            std::string listed;
            for (const InputSource& source : held.inputs) {
                listed +=
                    (listed.empty() ? "" : " + ") + app.input->bindings.describe(player, source);
            }
            // 384 is the panel's 400 less a margin of 8 on each side.
            ui.text(panel.x + 8, panel.y + 28, Ui::elide(listed + "  (let go to finish)", 384));
        }
    }
    ui.text(panel.x + 8, panel.y + 44, countdown, palette::kMuted);
}

}  // namespace trov::settings
