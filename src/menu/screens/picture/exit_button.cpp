/*
 * Works out the exit button's rectangle from the canvas size and the window's left edge.
 */
#include "menu/screens/picture/exit_button.h"

#include <algorithm>

namespace trov::menu::screens {
namespace {

constexpr float kWideBar = 60;
constexpr float kInset = 6;
constexpr float kHeight = 22;
constexpr float kNarrowWidth = 74;
constexpr float kWidestWidth = 90;

}  // namespace

UiRect exit_button_rect(float width, float height, float window_left) {
    const float margin = (width - height * 4.0f / 3.0f) / 2.0f;
    // On a 640 by 448 canvas margin is 21.33; with window_left at -50 the bar is 71.33 wide, so x
    // is -44 and w 59.33.
    const float left = margin < kWideBar ? std::min(window_left, 0.0f) : 0.0f;
    const bool narrow = margin - left < kWideBar;
    UiRect rect;
    rect.x = (narrow ? margin : left) + kInset;
    rect.y = narrow ? height - 28 : height - 46;
    rect.w = narrow ? kNarrowWidth : std::min(margin - left - 12, kWidestWidth);
    rect.h = kHeight;
    return rect;
}

}  // namespace trov::menu::screens
