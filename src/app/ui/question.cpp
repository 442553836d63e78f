/*
 * Runs a modal question: ask stores the text, answers and callback, draw lays out the panel and
 * records the button rectangles, and update or on_event picks an answer. Both lead to answer_with,
 * which closes the question and calls back with the answer's index. Pointer hits are tested
 * against the rectangles of the last draw, so nothing can be hit before the first one.
 */
#include "app/ui/question.h"

#include <algorithm>
#include <cmath>

#include "app/ui/input/menu_input.h"
#include "app/ui/input/xr_list.h"
#include "app/ui/ui.h"

namespace trov {
namespace {

constexpr float kPanelWidth = 440;
constexpr float kPanelMargin = 12;  ///< between the panel and the canvas's sides
constexpr float kTextTop = 14;
constexpr float kButtonGap = 16;
constexpr float kButtonBottom = 12;   ///< between the buttons and the panel's foot
constexpr float kParagraphsTop = 30;  ///< the panel's top to its paragraphs' first line
constexpr float kParagraphPitch = 11;
constexpr float kParagraphsBelow = 4;   ///< what the paragraphs add to the panel beyond their lines
constexpr float kParagraphMargin = 14;  ///< the panel's sides to its paragraphs

/// Buttons a finger can hit are larger.
struct Sizes {
    float panel_height;
    float button_width;
    float button_height;
};

// The fields are panel height, button width and button height. The panel height is the one without
// paragraphs.
Sizes sizes_for(const Ui& ui) {
    if (ui.touch) {
        return {92, 140, 34};
    }
    return {78, 120, 22};
}

float row_width(const Sizes& sizes, std::size_t count) {
    const float n = static_cast<float>(count);
    // Three 120-wide buttons with two gaps of 16 take 392. The max keeps an empty row from
    // counting a negative gap.
    return n * sizes.button_width + std::max(n - 1, 0.0f) * kButtonGap;
}

float panel_width(const Ui& ui, float row) {
    // The panel grows past 440 only for a wide row: four buttons take 528, so it becomes 552. The
    // canvas has the last word, and a 400-wide one allows 376.
    const float wanted = std::max(kPanelWidth, row + 2 * kPanelMargin);
    return std::min(ui.width - 2 * kPanelMargin, wanted);
}

/// The paragraphs' lines as the panel's width wraps them.
std::vector<std::string> paragraph_lines(const std::vector<std::string>& paragraphs,
                                         float panel_width) {
    std::vector<std::string> lines;
    for (const std::string& paragraph : paragraphs) {
        for (std::string& line : Ui::wrap(paragraph, panel_width - 2 * kParagraphMargin)) {
            lines.push_back(std::move(line));
        }
    }
    return lines;
}

float paragraphs_height(std::size_t lines) {
    // Without lines the extra space is dropped too, so a plain question keeps its base height.
    // Three lines add 3 * 11 + 4 = 37.
    if (lines == 0) {
        return 0;
    }
    return static_cast<float>(lines) * kParagraphPitch + kParagraphsBelow;
}

UiRect panel_for(const Ui& ui, const Sizes& sizes, float w, std::size_t paragraph_lines) {
    const float h = sizes.panel_height + paragraphs_height(paragraph_lines);
    // Rounding down keeps the panel's corner on whole canvas units: a height of 115 on a 300-high
    // canvas gives y 92, not 92.5.
    return {std::floor((ui.width - w) / 2), std::floor((ui.height - h) / 2), w, h};
}

}  // namespace

// Starting from a fresh Question also drops the old paragraphs, button rectangles and
// half-finished gesture, so explain has to be called after ask.
void Question::ask(std::string text, std::vector<std::string> answers, int initial,
                   Receive receive) {
    *this = Question{};
    open_ = true;
    text_ = std::move(text);
    answers_ = std::move(answers);
    // An initial index out of range moves to the nearest answer; with no answers it is 0.
    highlighted_ = std::clamp(initial, 0, std::max(static_cast<int>(answers_.size()) - 1, 0));
    receive_ = std::move(receive);
}

// Cancel comes first because index 0 is what backing out answers.
void Question::confirm(std::string text, std::string confirm_label, std::function<void()> action) {
    ask(std::move(text), {"Cancel", std::move(confirm_label)}, 0,
        [action = std::move(action)](int answer) {
            if (answer == 1 && action) {
                action();
            }
        });
}

void Question::explain(std::vector<std::string> paragraphs) {
    paragraphs_ = std::move(paragraphs);
}

// The callback is moved to a local before it runs, because it may call ask, which overwrites this
// object's `receive_`. Clearing the member also means one question can't call back twice.
void Question::answer_with(int index) {
    open_ = false;
    Receive receive = std::move(receive_);
    receive_ = nullptr;
    if (receive) {
        receive(index);
    }
}

void Question::update(const MenuInput& input) {
    const int last = std::max(static_cast<int>(answers_.size()) - 1, 0);
    // The highlight stops at either end instead of wrapping. It moves before the buttons are read,
    // so Right and Cross in one update give the newly highlighted answer.
    highlighted_ = std::clamp(highlighted_ + input.horizontal(), 0, last);
    // Backing out wins if Cross is pressed in the same update.
    if (input.was_pressed(PadButton::Triangle) || input.was_pressed(PadButton::Circle)) {
        answer_with(0);
    } else if (input.was_pressed(PadButton::Cross)) {
        answer_with(highlighted_);
    }
}

void Question::on_event(const SDL_Event& event) {
    float hx = 0;
    float hy = 0;
    // VR hovering only moves the highlight and never reaches the gesture tracker.
    if (xr_hover(event, hx, hy)) {
        if (const int index = answer_at(hx, hy); index >= 0) {
            highlighted_ = index;
        }
        return;
    }
    if (gesture_.feed(event) != Gesture::Result::tap) {
        return;
    }
    if (const int index = answer_at(gesture_.x, gesture_.y); index >= 0) {
        answer_with(index);
    }
}

void Question::draw(Ui& ui) {
    const Sizes sizes = sizes_for(ui);
    const float row = row_width(sizes, answers_.size());
    const float width = panel_width(ui, row);
    // The lines must be wrapped before the panel is placed, because their number sets its height.
    const std::vector<std::string> lines = paragraph_lines(paragraphs_, width);
    const UiRect panel = panel_for(ui, sizes, width, lines.size());
    ui.fill(0, 0, ui.width, ui.height, colors::kVeil);
    ui.fill(panel.x, panel.y, panel.w, panel.h, colors::kPanel);
    ui.frame(panel.x, panel.y, panel.w, panel.h, colors::kAccent);
    ui.text_center_in(panel.x, panel.w, panel.y + kTextTop, Ui::elide(text_, panel.w - 16));
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const float y = panel.y + kParagraphsTop + static_cast<float>(i) * kParagraphPitch;
        ui.text(panel.x + kParagraphMargin, y, lines[i], colors::kDim);
    }
    // The rectangles are rebuilt in answer order on each draw, so that an index into `buttons_` is
    // also the answer's index.
    buttons_.clear();
    const float left = panel.x + (panel.w - row) / 2;
    // The buttons hang from the panel's foot, so added paragraph lines push them down.
    const float top = panel.bottom() - sizes.button_height - kButtonBottom;
    for (std::size_t i = 0; i < answers_.size(); ++i) {
        const float x = left + static_cast<float>(i) * (sizes.button_width + kButtonGap);
        const UiRect rect{x, top, sizes.button_width, sizes.button_height};
        const bool highlighted = static_cast<int>(i) == highlighted_;
        ui.button(rect, answers_[i], highlighted, highlighted);
        buttons_.push_back(rect);
    }
}

// Gives -1 where no button lies, which callers test before using the index.
int Question::answer_at(float x, float y) const {
    for (std::size_t i = 0; i < buttons_.size(); ++i) {
        if (buttons_[i].contains(x, y)) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

bool Question::clickable(float x, float y) const {
    return answer_at(x, y) >= 0;
}

}  // namespace trov
