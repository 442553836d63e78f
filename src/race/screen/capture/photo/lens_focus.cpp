/*
 * Keeps the focus distance set by hand, the car it lies on, and two timers that the caller
 * advances with each frame's seconds.
 */
#include "race/screen/capture/photo/lens_focus.h"

#include <algorithm>

namespace trov::race_screen {
namespace {

constexpr double kHoldSeconds = 0.5;
constexpr double kFlashSeconds = 0.6;

}  // namespace

void LensFocus::clear() {
    set_ = false;
    hold_time_ = 0;
    flash_ = 0;
    car_ = -1;
}

void LensFocus::set(float distance, int car) {
    distance_ = distance;
    set_ = true;
    car_ = car;
    flash_ = kFlashSeconds;
}

bool LensFocus::hold(bool holding, double dt) {
    if (!holding) {
        hold_time_ = 0;
        return false;
    }
    const double before = hold_time_;
    hold_time_ += dt;
    // Only the frame that crosses the threshold returns true, so one long hold focuses once;
    // releasing the button re-arms it.
    return before < kHoldSeconds && hold_time_ >= kHoldSeconds;
}

void LensFocus::fade(double dt) {
    flash_ = std::max(flash_ - dt, 0.0);
}

std::optional<float> LensFocus::distance() const {
    return set_ ? std::optional(distance_) : std::nullopt;
}

}  // namespace trov::race_screen
