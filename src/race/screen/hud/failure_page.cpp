/*
 * Keeps the reason why a race could not start and draws it on a black page. Taps arrive as events
 * and are remembered, while buttons are handed in when the owner asks whether the page is closed.
 */
#include "race/screen/hud/failure_page.h"

#include <SDL3/SDL_events.h>

#include <utility>

#include "app/ui/colors.h"
#include "app/ui/ui.h"

namespace trov::race_screen {
namespace {

/// Start, Triangle, Circle and Cross: what closes the failure page.
constexpr std::uint16_t kDismissButtons = 0x7008;
constexpr Color kFailureTitle = colors::kText;
constexpr Color kFailureText = colors::kDim;

}  // namespace

void FailurePage::note(std::string reason) {
    reason_ = std::move(reason);
}

void FailurePage::fail(std::string reason, bool shown) {
    reason_ = std::move(reason);
    shown_ = shown;
}

void FailurePage::fail_as_noted(bool shown) {
    // The conditional yields a new string, so `fail` never moves `reason_` into itself.
    fail(reason_.empty() ? "The race could not be set up." : reason_, shown);
}

void FailurePage::take_event(const SDL_Event& event) {
    const bool from_touch =
        (event.type == SDL_EVENT_MOUSE_BUTTON_DOWN || event.type == SDL_EVENT_MOUSE_BUTTON_UP) &&
        event.button.which == SDL_TOUCH_MOUSEID;
    // SDL can report a touch as a mouse event as well; skipping that copy leaves the finger events
    // to speak for it.
    if (from_touch) {
        return;
    }
    if (event.type == SDL_EVENT_FINGER_DOWN || event.type == SDL_EVENT_MOUSE_BUTTON_DOWN) {
        pressed_ = true;
    } else if ((event.type == SDL_EVENT_FINGER_UP || event.type == SDL_EVENT_MOUSE_BUTTON_UP) &&
               pressed_) {
        // A release counts only after a press seen here, so lifting a finger that went down
        // earlier does not close the page.
        tapped_ = true;
    }
}

bool FailurePage::closed(std::uint16_t pressed) const {
    return tapped_ || (pressed & kDismissButtons) != 0;
}

void FailurePage::draw(Ui& ui, bool touch_ui) const {
    ui.fill(0, 0, ui.width, ui.height, colors::kBlack);
    ui.text_center(ui.height / 2 - 16, "The race cannot start.", kFailureTitle);
    ui.text_center(ui.height / 2, Ui::clip(reason_, ui.width - 40), kFailureText);
    ui.text_center(ui.height / 2 + 24, touch_ui ? "Tap to return" : "Press any button to return",
                   kFailureText);
}

}  // namespace trov::race_screen
