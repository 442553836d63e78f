/*
 * Adjusts the render scale from measured frame times. frame adds each frame to a window, and a
 * window that reaches a second goes to judge, which undoes a failed raise, tries a new one or
 * lowers the scale. A hitch throws the open window away and starts a settling phase.
 */
#include "render/display/dynamic_scale.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace trov::render {
namespace {

constexpr double kWindowMs = 1000;
constexpr double kHitchMs = 250;
constexpr int kWindowsSkippedAfterHitch = 5;
constexpr int kLongestRaiseWait = 30;
constexpr float kStep = 0.05f;
constexpr float kTolerance = 0.0001f;

}  // namespace

void DynamicScale::reset(float scale, float refresh_hz, float ceiling) {
    *this = DynamicScale{};
    max_scale_ = std::clamp(scale, kMinRenderScale, kMaxRenderScale);
    scale_ = ceiling > 0 ? std::clamp(ceiling, kMinRenderScale, max_scale_) : max_scale_;
    if (refresh_hz > 1) {
        // The fewest whole refresh periods that are not much shorter than a 60 Hz frame.
        refresh_ = 1000.0 / refresh_hz;
        // At 144 Hz a refresh lasts 6.94 ms and 2.4 of them fit a 60 Hz frame, so the budget is
        // three, or 20.8 ms. At 60 Hz it is one refresh.
        budget_ = refresh_ * std::ceil(kSixtyHertz / refresh_ - 0.05);
    }
}

float DynamicScale::frame(double frame_ms, double work_ms) {
    if (frame_ms > kHitchMs) {
        forget_hitch();
    } else if (frame_ms > 0) {
        count(frame_ms, work_ms);
        if (window_.frame >= kWindowMs) {
            judge(std::exchange(window_, {}));
        }
    }
    return scale_;
}

void DynamicScale::forget_hitch() {
    spike_ = 0;
    window_ = {};
    skip_ = kWindowsSkippedAfterHitch;
    raised_ = false;
    settling_ = true;
}

void DynamicScale::count(double frame_ms, double work_ms) {
    window_.frame += frame_ms;
    window_.work += work_ms;
    ++window_.frames;
    // At 60 Hz the limit is 45.8 ms: a 33.3 ms frame followed by one of 16.7 counts, but one
    // followed by 10 made up the time.
    if (spike_ > 0 && frame_ms + spike_ > 2 * budget_ + 0.75 * refresh_) {
        ++window_.doubled;
    }
    spike_ = frame_ms > 1.25 * budget_ ? frame_ms : 0;
}

void DynamicScale::judge(const Window& window) {
    const bool skipped = skip_ >= 1;
    if (skipped) {
        --skip_;
        // While settling, a skipped window is still judged and may raise the scale, but not lower
        // it.
        if (!settling_) {
            return;
        }
    }
    if (bad_scale_windows_ >= 1 && --bad_scale_windows_ == 0) {
        bad_scale_ = kNoBadScale;
    }

    const double average = window.frame / window.frames;
    const bool just_raised = std::exchange(raised_, false);
    const bool within_budget = average <= 1.1 * budget_ && window.doubled < 3;
    if (just_raised && (window.doubled > 1 || average > 1.05 * budget_)) {
        undo_raise();
    } else if (within_budget && window.doubled == 0) {
        try_raise();
    } else {
        calm_ = 0;
        // A smaller picture helps only when drawing is a real part of the frame.
        if (!within_budget && !skipped && window.work >= window.frame / 4) {
            lower(average);
        }
    }
}

void DynamicScale::undo_raise() {
    bad_scale_ = scale_;
    // Successive failures stretch the wait from 5 windows to 10, 20 and then 30. After the first,
    // the failed scale is barred for 60 windows.
    raise_wait_ = std::min(2 * raise_wait_, kLongestRaiseWait);
    bad_scale_windows_ = 6 * raise_wait_;
    calm_ = 0;
    scale_ = prev_scale_;
    skip_ = 1;
    settling_ = false;
}

void DynamicScale::try_raise() {
    const float candidate = std::min(scale_ + kStep, max_scale_);
    ++calm_;
    if (calm_ >= (settling_ ? 1 : raise_wait_) && candidate > scale_ + kTolerance &&
        candidate < bad_scale_ - kTolerance) {
        prev_scale_ = scale_;
        scale_ = candidate;
        calm_ = 0;
        raised_ = true;
    }
}

void DynamicScale::lower(double average) {
    // The pixel count follows the square of the scale.
    const double steps = std::floor(scale_ * std::sqrt(budget_ / average) / 0.05 + 0.001);
    const float target = static_cast<float>(steps * 0.05);
    const float lowered = std::max(std::min({scale_ - kStep, target, max_scale_}), kMinRenderScale);
    if (lowered != scale_) {
        scale_ = lowered;
        skip_ = 1;
        settling_ = false;
    }
}

}  // namespace trov::render
