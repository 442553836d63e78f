/*
 * Tracks which kind of device last worked the editor and gives the matching line of help. Events
 * update the kind as they arrive, `settle` supplies a first guess when nothing is known yet, and
 * the kind then picks the text together with the page and the seat.
 */
#include "race/screen/editor/editor_legend.h"

#include <SDL3/SDL_events.h>
#include <SDL3/SDL_gamepad.h>

#include <cstdlib>

namespace trov::race_screen {
namespace {

// A little under half of an axis's full travel of 32767, so a stick resting off centre does not
// switch the legend to the pad.
constexpr std::int16_t kAxisBeyond = 16000;

}  // namespace

void InputWatch::note(const SDL_Event& event) {
    switch (event.type) {
    case SDL_EVENT_MOUSE_BUTTON_DOWN:
        if (event.button.which != SDL_TOUCH_MOUSEID) {
            kind_ = EditorInput::mouse;
        }
        break;
    case SDL_EVENT_KEY_DOWN:
    case SDL_EVENT_MOUSE_WHEEL:
        kind_ = EditorInput::mouse;
        break;
    case SDL_EVENT_GAMEPAD_BUTTON_DOWN:
    case SDL_EVENT_JOYSTICK_BUTTON_DOWN:
        kind_ = EditorInput::pad;
        break;
    case SDL_EVENT_GAMEPAD_AXIS_MOTION:
        // Widened to int first, since the magnitude of -32768 does not fit in sixteen bits.
        if (std::abs(static_cast<int>(event.gaxis.value)) > kAxisBeyond) {
            kind_ = EditorInput::pad;
        }
        break;
    case SDL_EVENT_FINGER_DOWN:
        if (event.tfinger.touchID != SDL_MOUSE_TOUCHID) {
            kind_ = EditorInput::touch;
        }
        break;
    default:
        // Other events leave before `known_` is set, so they do not stand in the way of the first
        // guess.
        return;
    }
    known_ = true;
}

void InputWatch::settle(bool touch_layout) {
    // Once a kind is known, a later call changes nothing.
    if (known_) {
        return;
    }
    kind_ = touch_layout       ? EditorInput::touch
            : SDL_HasGamepad() ? EditorInput::pad
                               : EditorInput::mouse;
    known_ = true;
}

std::string legend_text(EditorInput input, bool mirror_page, bool seated) {
    switch (input) {
    case EditorInput::pad:
        // The page is tested before the seat, so `seated` makes no difference on the mirror page.
        if (mirror_page) {
            return "Left stick: move    {L2}/{R2}: size    {Arrows}: menu, up to Save    "
                   "{L1}/{R1}: page    {Start}: save";
        }
        if (seated) {
            return "Right stick: aim    {Arrows}: menu and seat, up to Save    {L1}/{R1}: page    "
                   "{Start}: save    {Select}: hide";
        }
        return "Left stick: move    Right stick: rotate    {L2}/{R2}: down / up    {Arrows}: "
               "menu, up to Save    {Start}: save";
    case EditorInput::touch:
        if (mirror_page) {
            return "Drag: move the mirror    Pinch: size";
        }
        if (seated) {
            return "Drag: aim    The seat moves with its sliders";
        }
        return "Drag: rotate    Two fingers: move    Pinch: nearer / farther";
    case EditorInput::mouse:
    default:
        if (mirror_page) {
            return "Drag: move the mirror    Wheel: size";
        }
        if (seated) {
            return "Drag: aim    Ctrl+wheel: zoom    The seat moves with its sliders";
        }
        return "Drag: rotate    Right drag: other way    Middle / Shift drag: move    Wheel: "
               "nearer    Ctrl+wheel: zoom";
    }
}

}  // namespace trov::race_screen
