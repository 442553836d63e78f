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
    void draw(Ui& ui) const;

private:
    std::string text_;
    double time_ = 0;  ///< Seconds it stays up.
};

}  // namespace trov::race_screen
