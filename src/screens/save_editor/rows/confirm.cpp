/*
 * Asks one question at a time through a panel of answer buttons, from opening to the callback that
 * receives the chosen index. Opening resets the whole state, drawing stores the button rectangles,
 * and the pointer code tests its points against those, so a new question has no buttons to hit
 * until it is drawn. Pad input and taps end in the same closing step, which runs the callback.
 */
#include "screens/save_editor/rows/confirm.h"

#include <algorithm>
#include <cmath>

#include "app/ui/input/menu_input.h"
#include "app/ui/input/xr_list.h"
#include "app/ui/ui.h"
#include "screens/save_editor/rows/palette.h"

namespace trov::save_editor {
namespace {

constexpr float kButtonWidth = 110;
constexpr float kButtonGap = 10;

int button_at(const std::vector<UiRect>& buttons, float x, float y) {
    for (std::size_t i = 0; i < buttons.size(); ++i) {
        if (buttons[i].contains(x, y)) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

}  // namespace

void Confirm::ask(std::string text, std::vector<std::string> answers, int initial,
                  std::function<void(int)> receive) {
    *this = Confirm{};
    open = true;
    question = std::move(text);
    options = std::move(answers);
    choice = initial;
    answer = std::move(receive);
}

void Confirm::answer_with(int index) {
    // The callback is moved to a local before it runs: if it asks again, the reset in ask
    // overwrites the answer member, which must not be the function still running.
    open = false;
    std::function<void(int)> receive = std::move(answer);
    answer = nullptr;
    if (receive) {
        receive(index);
    }
}

void Confirm::update(const MenuInput& input) {
    // With no answers this gives 0 rather than -1, keeping the clamp bounds in order.
    const int last = std::max(static_cast<int>(options.size()) - 1, 0);
    choice = std::clamp(choice + input.horizontal(), 0, last);
    if (input.was_pressed(PadButton::Triangle) || input.was_pressed(PadButton::Circle)) {
        answer_with(0);
    } else if (input.was_pressed(PadButton::Cross)) {
        answer_with(choice);
    }
}

void Confirm::on_event(const SDL_Event& event) {
    float hx = 0;
    float hy = 0;
    // Hovering only moves the highlight; choosing takes a tap or a pad button.
    if (xr_hover(event, hx, hy)) {
        if (const int index = button_at(buttons, hx, hy); index >= 0) {
            choice = index;
        }
        return;
    }
    if (gesture.feed(event) != Gesture::Result::tap) {
        return;
    }
    if (const int index = button_at(buttons, gesture.x, gesture.y); index >= 0) {
        answer_with(index);
    }
}

void Confirm::draw(Ui& ui) {
    const float n = static_cast<float>(options.size());
    const float row = n * kButtonWidth + (n - 1) * kButtonGap;
    // Two answers make a row of 2 * 110 + 10 = 230, and 262 with the margins is raised to 320;
    // four make 470, so 502.
    const float w = std::min(std::max(row + 32, 320.0f), ui.width - 16);
    const float b = ui.touch ? 34.0f : 22.0f;
    const float h = b + 60;
    const float x = std::floor((ui.width - w) / 2);
    const float y = std::floor((ui.height - h) / 2);
    ui.fill(0, 0, ui.width, ui.height, palette::kVeil);
    ui.fill(x, y, w, h, palette::kPanel);
    ui.frame(x, y, w, h, palette::kAccent);
    ui.text_center_in(x, w, y + 16, Ui::elide(question, w - 16), palette::kText);
    buttons.clear();
    const float start = x + (w - row) / 2;
    for (std::size_t i = 0; i < options.size(); ++i) {
        const UiRect rect{start + static_cast<float>(i) * (kButtonWidth + kButtonGap), y + 48,
                          kButtonWidth, b};
        const bool highlighted = static_cast<int>(i) == choice;
        ui.button(rect, options[i], highlighted, highlighted);
        buttons.push_back(rect);
    }
}

bool Confirm::clickable(float x, float y) const {
    return button_at(buttons, x, y) >= 0;
}

}  // namespace trov::save_editor
