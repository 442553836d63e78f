/*
 * Draws the widgets from the basic shapes and text calls of Ui, with nothing kept between calls:
 * the caller passes the value and the hot, selected or enabled state each time. Several sizes grow
 * when `touch` is set. The header and footer paint their bands across the whole canvas but keep
 * their text inside `safe`. list_window draws nothing and just computes a scroll position.
 */
#include <algorithm>
#include <cmath>

#include "app/ui/ui.h"

namespace trov {

using namespace colors;

void Ui::bar(float x, float y, float w, float h, float fraction, Color color) {
    fill(x, y, w, h, kPanel);
    fill(x, y, w * std::clamp(fraction, 0.0f, 1.0f), h, color);
    // Drawn last so that the outline lies over the filled part.
    frame(x, y, w, h, kHover);
}

void Ui::scrollbar(UiRect view, float content, float offset) {
    // Half a unit of slack hides the bar when content overflows by no more than rounding. Beyond
    // it, content - view.h is positive and can be divided by below.
    if (content <= view.h + 0.5f) {
        return;
    }
    const float x = view.x + view.w - 3;
    // A view of 200 over content of 800 gives a thumb of 50. At offset 300 the position is 300 /
    // 600 = 0.5, so the thumb starts 75 down the track.
    const float thumb = std::max(view.h * view.h / content, 12.0f);
    const float position = std::clamp(offset / (content - view.h), 0.0f, 1.0f);
    fill_round(x, view.y, 3, view.h, 1.5f, kPanel);
    fill_round(x, view.y + (view.h - thumb) * position, 3, thumb, 1.5f, kOutline);
}

void Ui::button(UiRect rect, std::string_view label, bool hot, bool selected, bool primary) {
    const auto [x, y, w, h] = rect;
    const float radius = touch ? 6 : 4;
    Color ink = hot ? kAccent : kText;
    if (primary) {
        ink = {24, 20, 10};
        fill_round(x, y, w, h, radius, selected ? Color{200, 150, 20} : kAccent);
        if (hot) {
            // The fill is already the accent colour, so a ring two units outside the rectangle
            // marks the hot state instead.
            frame_round(x - 2, y - 2, w + 4, h + 4, radius + 2, 1, kText);
        }
    } else {
        const Color idle = hot ? kHover : kPanel;
        box(rect, radius, selected ? kSelected : idle, hot ? kAccent : kOutline);
    }
    // Centres the eight-unit line of text: in a height of 22 it starts 7 down.
    text_center_in(x, w, std::floor(y + (h - 8) / 2), label, ink);
}

float Ui::tab(float x, float y, float h, std::string_view label, bool selected, bool hot) {
    const float w = std::ceil(text_width(label)) + (touch ? 20 : 16);
    const float radius = touch ? 6 : 4;
    if (selected) {
        fill_round(x, y, w, h, radius, kHover);
        fill_round(x + 6, y + h - 3, w - 12, 2, 1, kAccent);
    }
    if (hot) {
        frame_round(x, y, w, h, radius, 1, kAccent);
    }
    text_center_in(x, w, std::floor(y + (h - 8) / 2), label, selected ? kAccent : kDim);
    return w;
}

void Ui::toggle_pill(float x, float cy, bool on, bool enabled) {
    const float w = touch ? 52 : 46;
    const float h = touch ? 22 : 14;
    const float y = std::floor(cy - h / 2);
    if (!on) {
        box({x, y, w, h}, h / 2, kTrack, kOutline);
    } else if (enabled) {
        box({x, y, w, h}, h / 2, {46, 140, 78}, kGood);
    } else {
        box({x, y, w, h}, h / 2, {50, 80, 60}, kDim);
    }
    // The knob sits in one round end and the label takes the other w - h units. At 46 by 14 the
    // centre is x + 39 when on and x + 7 when off.
    fill_circle(on ? x + w - h / 2 : x + h / 2, y + h / 2, h / 2 - 2, enabled ? kText : kDim);
    text_center_in(on ? x + 1 : x + h - 1, w - h, std::floor(y + (h - 8) / 2), on ? "ON" : "OFF",
                   on && enabled ? kText : kDim);
}

void Ui::slider(float x, float cy, float w, float value, bool focused, bool enabled) {
    const float track = touch ? 6 : 4;
    const float knob = touch ? 9 : 5;
    const float filled = w * std::clamp(value, 0.0f, 1.0f);
    const Color active = focused ? kAccent : Color{170, 150, 90};
    fill_round(x, cy - track / 2, w, track, track / 2, kTrack);
    // At least as wide as the track is tall, so the rounded ends keep their shape near zero.
    fill_round(x, cy - track / 2, std::max(filled, track), track, track / 2,
               enabled ? active : kDim);
    if (focused && enabled) {
        fill_circle(x + filled, cy, knob + 3, kAccent.with_alpha(60));
    }
    fill_circle(x + filled, cy, knob, enabled ? kText : kDim);
}

float Ui::tag(float x, float y, std::string_view label, Color color) {
    const float w = std::ceil(text_width(label)) + 6;
    frame(x, y - 2, w, 12, color);
    text(x + 3, y, label, color);
    return w;
}

void Ui::header(std::string_view title, std::string_view subtitle) {
    fill(0, 0, width, 20, kPanel);
    text(safe.x + 8, 6, title, kAccent);
    const float right = safe.x + safe.w - 8;
    // What is left after the title and a gap of 16. A title 100 wide on the full 640 leaves 632 -
    // 124 = 508.
    const float room = right - (safe.x + 8 + text_width(title) + 16);
    if (room > 16) {
        text_right(right, 6, elide(subtitle, room), kDim);
    }
}

void Ui::footer(std::string_view hint) {
    const float top = safe.y + safe.h - 16;
    // Reaches down to the canvas edge, so the strip below `safe` is covered too.
    fill(0, top, width, height - top, kPanel);
    text(safe.x + 8, top + 4, hint, kDim);
}

int Ui::list_window(int count, int selected, int visible) {
    const int first = selected - visible / 2;
    // With 20 rows and 8 visible, row 2 gives 0, row 15 gives 11, and row 18 gives 14, held to 12
    // so that the last page stays full.
    return count <= visible || first < 0 ? 0 : std::min(first, count - visible);
}

}  // namespace trov
