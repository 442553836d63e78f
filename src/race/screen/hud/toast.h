#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace trov {
class Ui;
}

namespace trov::race_screen {

/// The room a line drawn over a menu has: the menu's panel, and the lowest thing drawn above the
/// panel, which the line keeps below.
struct ToastRoom {
    float panel_top = 0;
    float panel_bottom = 0;
    float highest = 30;  ///< The pause's corner hint ends at 26.
};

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
    /// Draws it over a menu: in its place, or above the panel where its place would cross the
    /// panel's title; below the panel when there is no room for it above.
    void draw_over(Ui& ui, const ToastRoom& room) const { draw_at(ui, top_over(room)); }
    /// The top of the line drawn over a menu.
    static float top_over(const ToastRoom& room);
    /// Draws it under the words of a menu page, whose lowest edge is `lowest`: in its place when
    /// the page has no words or no room is left under them.
    void draw_below(Ui& ui, std::optional<float> lowest) const;
    /// The top of the line drawn under a page's words on a screen `height` high.
    static float top_below(std::optional<float> lowest, float height);

    static constexpr float kTop = 80;
    static constexpr float kHeight = 18;
    /// What the line keeps from a panel beside it and from what stands above it.
    static constexpr float kGap = 4;

private:
    void draw_at(Ui& ui, float top) const;

    std::string text_;
    double time_ = 0;  ///< Seconds it stays up.
};

}  // namespace trov::race_screen
