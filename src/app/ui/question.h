#pragma once

#include <functional>
#include <string>
#include <vector>

#include "app/ui/input/gesture.h"
#include "core/maths/ui_rect.h"

union SDL_Event;

namespace trov {

class MenuInput;
class Ui;

/// The question a screen asks before it acts: a line of text, and paragraphs where it needs
/// them, over a few answers, left to right. The first answer backs out, so Triangle and Circle
/// answer 0. The question closes before its answer runs, so an answer may ask again. Owned by
/// the screen that asks; main thread only.
class Question {
public:
    using Receive = std::function<void(int)>;

    /// Replaces any earlier question; `initial` is the answer highlighted as it opens.
    void ask(std::string text, std::vector<std::string> answers, int initial, Receive receive);
    /// "Cancel" or `confirm_label`, opening on Cancel; `action` runs only for the second.
    void confirm(std::string text, std::string confirm_label, std::function<void()> action);
    /// Paragraphs under the question that say what the answers do, each wrapped to the panel;
    /// the next question has none of its own until it is given some.
    void explain(std::vector<std::string> paragraphs);

    bool is_open() const { return open_; }
    const std::string& text() const { return text_; }
    const std::vector<std::string>& answers() const { return answers_; }
    const std::vector<std::string>& paragraphs() const { return paragraphs_; }
    int highlighted() const { return highlighted_; }

    /// Left and Right move the highlight, Cross gives the highlighted answer.
    void update(const MenuInput& input);
    /// A pointer over an answer highlights it; a tap on one gives it.
    void on_event(const SDL_Event& event);
    /// Shades the whole canvas and draws the question in its middle.
    void draw(Ui& ui);
    /// Over an answer as last drawn.
    bool clickable(float x, float y) const;

private:
    int answer_at(float x, float y) const;
    void answer_with(int index);

    bool open_ = false;
    std::string text_;
    std::vector<std::string> answers_;
    std::vector<std::string> paragraphs_;
    int highlighted_ = 0;
    Receive receive_;
    std::vector<UiRect> buttons_;
    Gesture gesture_;
};

}  // namespace trov
