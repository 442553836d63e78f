/*
 * Turns the steps due in a frame into SDL mouse, wheel, finger and focus events for the caller's
 * `deliver`. `run_step` reads a name and up to four numbers, whose meaning depends on the name.
 * Mouse moves all go through `move_to`, which keeps `position_` as the base of the next relative
 * motion and makes the pointer visible to `draw`. Touch steps hide it again.
 */
#include "app/loop/script/pointer_script.h"

#include <cstdio>

#include "app/ui/sdl_color.h"
#include "app/ui/ui.h"
#include "core/log/log.h"
#include "core/maths/vec.h"

namespace trov {
namespace {

using Deliver = PointerScript::Deliver;

// The moves between press and release in a drag or pinch, all delivered within one frame.
constexpr int kMovesPerStroke = 8;

SDL_Event event_of(SDL_EventType type) {
    SDL_Event event;
    SDL_zero(event);
    event.type = type;
    return event;
}

SDL_Event button_event(Uint8 button, bool down, SDL_FPoint at) {
    SDL_Event event = event_of(down ? SDL_EVENT_MOUSE_BUTTON_DOWN : SDL_EVENT_MOUSE_BUTTON_UP);
    event.button.button = button;
    event.button.down = down;
    event.button.clicks = 1;
    event.button.x = at.x;
    event.button.y = at.y;
    return event;
}

SDL_Event wheel_event(float steps, SDL_FPoint at) {
    SDL_Event event = event_of(SDL_EVENT_MOUSE_WHEEL);
    event.wheel.y = steps;
    event.wheel.mouse_x = at.x;
    event.wheel.mouse_y = at.y;
    return event;
}

SDL_Event finger_event(SDL_EventType type, SDL_FingerID finger, SDL_FPoint at) {
    SDL_Event event = event_of(type);
    // SDL keeps 0 for an invalid touch or finger, so the IDs start at 1.
    event.tfinger.touchID = 1;
    event.tfinger.fingerID = finger;
    event.tfinger.x = at.x;
    event.tfinger.y = at.y;
    return event;
}

void click(Uint8 button, SDL_FPoint at, const Deliver& deliver) {
    deliver(button_event(button, true, at));
    deliver(button_event(button, false, at));
}

void pinch(SDL_FPoint centre, float from, float to, const Deliver& deliver) {
    // The fingers lie level on either side of the centre: 40 apart around x = 100 puts them at 80
    // and 120.
    const auto both_fingers = [&](SDL_EventType type, float distance) {
        deliver(finger_event(type, 1, {centre.x - distance / 2, centre.y}));
        deliver(finger_event(type, 2, {centre.x + distance / 2, centre.y}));
    };
    both_fingers(SDL_EVENT_FINGER_DOWN, from);
    // Starting at 1 skips the distance already sent with the press, and the last move, at 8 / 8,
    // ends on `to`, where the fingers lift.
    for (float k = 1; k <= kMovesPerStroke; ++k) {
        both_fingers(SDL_EVENT_FINGER_MOTION, mix(from, to, k / kMovesPerStroke));
    }
    both_fingers(SDL_EVENT_FINGER_UP, to);
}

}  // namespace

PointerScript::PointerScript(std::string_view text) : steps_(text) {}

void PointerScript::run_frame(int frame, const Deliver& deliver) {
    for (const std::string& step : steps_.this_frame()) {
        log_message(LogLevel::info, "Pointer script (frame %d): %s", frame, step.c_str());
        run_step(step, deliver);
    }
}

void PointerScript::run_step(const std::string& step, const Deliver& deliver) {
    const std::size_t colon = step.find(':');
    const std::string name = step.substr(0, colon);
    float n[4] = {};
    if (colon != step.npos) {
        // Numbers are separated by spaces, and those not given stay 0: "click:100 80" fills the
        // first two. A comma would end the reading.
        std::sscanf(step.c_str() + colon + 1, "%f %f %f %f", &n[0], &n[1], &n[2], &n[3]);
    }
    const SDL_FPoint at{n[0], n[1]};

    if (name == "move") {
        move_to(at, 0, deliver);
    } else if (name == "click") {
        // The pointer arrives before the button goes down, so whatever reacts to hovering sees it
        // there first.
        move_to(at, 0, deliver);
        click(SDL_BUTTON_LEFT, at, deliver);
    } else if (name == "rclick") {
        click(SDL_BUTTON_RIGHT, at, deliver);
    } else if (name == "drag") {
        drag(at, {n[2], n[3]}, deliver);
    } else if (name == "wheel") {
        // Here the step count comes first and the position after it, as in "wheel:-1 100 80".
        deliver(wheel_event(n[0], {n[1], n[2]}));
    } else if (name == "tap") {
        deliver(finger_event(SDL_EVENT_FINGER_DOWN, 1, at));
        deliver(finger_event(SDL_EVENT_FINGER_UP, 1, at));
        // A finger leaves no mouse pointer behind, so none is drawn until the next mouse move.
        shown_ = false;
    } else if (name == "pinch") {
        pinch(at, n[2], n[3], deliver);
        shown_ = false;
    } else if (name == "blur") {
        deliver(event_of(SDL_EVENT_WINDOW_FOCUS_LOST));
    } else if (name == "focus") {
        deliver(event_of(SDL_EVENT_WINDOW_FOCUS_GAINED));
    } else {
        log_message(LogLevel::warning, "TROV_POINTER_SCRIPT: unknown step '%s'", step.c_str());
    }
}

void PointerScript::move_to(SDL_FPoint to, SDL_MouseButtonFlags buttons, const Deliver& deliver) {
    SDL_Event event = event_of(SDL_EVENT_MOUSE_MOTION);
    event.motion.state = buttons;
    event.motion.x = to.x;
    event.motion.y = to.y;
    // Relative to the last scripted position, so `position_` may change only after this: from
    // 100,80 to 130,60 gives 30,-20. The first move counts from 0,0.
    event.motion.xrel = to.x - position_.x;
    event.motion.yrel = to.y - position_.y;
    deliver(event);
    position_ = to;
    shown_ = true;
}

void PointerScript::drag(SDL_FPoint from, SDL_FPoint to, const Deliver& deliver) {
    move_to(from, 0, deliver);
    deliver(button_event(SDL_BUTTON_LEFT, true, from));
    for (float k = 1; k <= kMovesPerStroke; ++k) {
        // `k` is a float, so this divides without truncating: 0.125, 0.25 and so on up to 1.
        const float t = k / kMovesPerStroke;
        // Each move carries the left button's mask, which tells a drag from a plain move.
        move_to({mix(from.x, to.x, t), mix(from.y, to.y, t)}, SDL_BUTTON_LMASK, deliver);
    }
    deliver(button_event(SDL_BUTTON_LEFT, false, to));
}

void PointerScript::draw(Ui& ui) const {
    if (!shown_) {
        return;
    }
    const auto [x, y] = position_;
    // The first point comes again at the end to close the line; the filled triangle needs only the
    // first three.
    const SDL_FPoint outline[] = {{x, y}, {x, y + 11}, {x + 7.5f, y + 7.5f}, {x, y}};
    const SDL_FColor white = to_sdl(colors::kWhite);
    const SDL_Vertex corners[] = {{outline[0], white}, {outline[1], white}, {outline[2], white}};
    SDL_RenderGeometry(ui.renderer, nullptr, corners, 3, nullptr, 0);
    // The black outline is drawn after the white fill so that the arrow shows on light and dark
    // backgrounds.
    set_draw_color(ui.renderer, colors::kBlack);
    SDL_RenderLines(ui.renderer, outline, 4);
}

}  // namespace trov
