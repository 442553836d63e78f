/*
 * Keeps one message on screen for a few seconds: a new one replaces the old and restarts the time,
 * `count_down` runs it out, and drawing paints nothing once it is over. The text itself stays
 * stored, so `shown` decides by the time left.
 */
#include "race/screen/hud/toast.h"

#include <algorithm>
#include <cmath>

#include "app/ui/colors.h"
#include "app/ui/ui.h"

namespace trov::race_screen {
namespace {

constexpr double kToastSeconds = 3.0;
constexpr Color kToastText = colors::kText;
constexpr Color kToastBack = colors::kDarkVeil;

}  // namespace

void Toast::show(std::string text) {
    text_ = std::move(text);
    time_ = kToastSeconds;
}

void Toast::show_if(std::optional<std::string> text) {
    if (text) {
        show(std::move(*text));
    }
}

// Ends the message only if it is still this one; a newer message stays.
void Toast::withdraw(std::string_view text) {
    if (text_ == text) {
        time_ = 0;
    }
}

void Toast::count_down(double dt) {
    time_ = std::max(0.0, time_ - dt);
}

std::string_view Toast::shown() const {
    return time_ > 0 ? std::string_view(text_) : std::string_view();
}

float Toast::top_over(const ToastRoom& room) {
    // Never lower than `kTop`; if that would rise past `highest`, the toast goes under the panel.
    const float above = std::min(room.panel_top - kHeight - kGap, kTop);
    return above >= room.highest ? above : room.panel_bottom + kGap;
}

float Toast::top_below(std::optional<float> lowest, float height) {
    if (!lowest) {
        return kTop;
    }
    const float top = *lowest + kGap;
    // Falls back to `kTop` when the toast and its gap would not fit above the bottom edge.
    return top + kHeight + kGap <= height ? top : kTop;
}

void Toast::draw_below(Ui& ui, std::optional<float> lowest) const {
    draw_at(ui, top_below(lowest, ui.height));
}

void Toast::draw_at(Ui& ui, float top) const {
    if (shown().empty()) {
        return;
    }
    // The 16 is 8 of padding on each side.
    const float w = std::ceil(Ui::text_width(text_, 1)) + 16;
    const float left = ui.width / 2 - w / 2;
    ui.fill(left, top, w, kHeight, kToastBack);
    ui.text(left + 8, top + 5, text_, kToastText);
}

}  // namespace trov::race_screen
