#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace trov {
class Ui;
}

namespace trov::race_screen {

/// A line of text over the race for three seconds: what a save or a refused replay came to.
/// Owned by the race screen; main thread only.
class Toast {
public:
    void show(std::string text);
    /// Shows the line when there is one.
    void show_if(std::optional<std::string> text);
    /// Takes the line down now when it is `text`: a message that no longer holds.
    void withdraw(std::string_view text);
    /// Counts the line down with the frame.
    void count_down(double dt);
    /// The line that is up; empty when none is.
    std::string_view shown() const;
    /// Draws the line in its place near the top of the screen.
    void draw(Ui& ui) const { draw_at(ui, kTop); }
    /// Draws it over a menu whose panel begins at `panel_top`: in its place, or above the panel
    /// where its place would cross the panel's title, yet below the menu's hint at the top.
    void draw_above(Ui& ui, float panel_top) const { draw_at(ui, top_above(panel_top)); }
    /// The top of the line drawn above a panel that begins at `panel_top`.
    static float top_above(float panel_top);

    static constexpr float kTop = 80;
    static constexpr float kHeight = 18;

private:
    void draw_at(Ui& ui, float top) const;

    std::string text_;
    double time_ = 0;  ///< Seconds it stays up.
};

}  // namespace trov::race_screen
