/*
 * Asks a question with two answers and runs a stored action if the player agrees. `open` stores
 * the question, `update` takes pad presses and `on_event` takes pointers, and both finish through
 * `close`. Pointer positions are tested against the rectangles that the last `draw` laid out.
 */
#include "app/ui/confirm.h"

#include <algorithm>

#include "app/ui/input/menu_input.h"
#include "app/ui/input/xr_list.h"
#include "app/ui/ui.h"

namespace trov::settings {

void Confirm::open(std::string question, std::string confirm_label, std::function<void()> run) {
    open_ = true;
    yes = false;
    text = std::move(question);
    label = std::move(confirm_label);
    action = std::move(run);
}

void Confirm::close(bool run) {
    open_ = false;
    // The state is cleared and the action moved out before it runs, so an action may itself call
    // `open` without its new question being wiped.
    std::function<void()> chosen = std::move(action);
    action = nullptr;
    if (run && chosen) {
        chosen();
    }
}

void Confirm::update(const MenuInput& input) {
    // The highlight moves before Cross is looked at, so Right and Cross in the same update
    // confirm.
    if (input.was_pressed(PadButton::Left)) {
        yes = false;
    } else if (input.was_pressed(PadButton::Right)) {
        yes = true;
    }
    if (input.was_pressed(PadButton::Triangle) || input.was_pressed(PadButton::Circle)) {
        close(false);
    } else if (input.was_pressed(PadButton::Cross)) {
        close(yes);
    }
}

void Confirm::on_event(const SDL_Event& event) {
    float hx = 0;
    float hy = 0;
    // Hovering only moves the highlight and never reaches the tap detection.
    if (xr_hover(event, hx, hy)) {
        if (cancel_rect.contains(hx, hy)) {
            yes = false;
        } else if (confirm_rect.contains(hx, hy)) {
            yes = true;
        }
        return;
    }
    if (gesture.feed(event) != Gesture::Result::tap) {
        return;
    }
    // A tap answers by the button it hits, whatever is highlighted.
    if (cancel_rect.contains(gesture.x, gesture.y)) {
        close(false);
    } else if (confirm_rect.contains(gesture.x, gesture.y)) {
        close(true);
    }
}

void Confirm::draw(Ui& ui) {
    const float w = std::min(ui.width - 24, 440.0f);
    const float h = ui.touch ? 92.0f : 78.0f;
    const UiRect panel{(ui.width - w) / 2, (ui.height - h) / 2, w, h};
    ui.fill(panel.x, panel.y, panel.w, panel.h, colors::kPanel);
    ui.frame(panel.x, panel.y, panel.w, panel.h, colors::kAccent);
    ui.text_center_in(panel.x, panel.w, panel.y + 14, Ui::elide(text, panel.w - 16));
    const float bw = ui.touch ? 140.0f : 120.0f;
    const float bh = ui.touch ? 34.0f : 22.0f;
    const float by = panel.bottom() - bh - 12;
    // On a 640 wide screen without touch the middle is 320, so Cancel spans 192 to 312 and the
    // confirm button 328 to 448.
    const float middle = panel.x + panel.w / 2;
    cancel_rect = {middle - 8 - bw, by, bw, bh};
    confirm_rect = {middle + 8, by, bw, bh};
    ui.button(cancel_rect, "Cancel", !yes, !yes);
    ui.button(confirm_rect, label, yes, yes);
}

bool Confirm::clickable(float x, float y) const {
    return cancel_rect.contains(x, y) || confirm_rect.contains(x, y);
}

}  // namespace trov::settings
