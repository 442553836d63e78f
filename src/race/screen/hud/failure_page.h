#pragma once

#include <cstdint>
#include <string>

union SDL_Event;

namespace trov {
class Ui;
}

namespace trov::race_screen {

/// Why the race could not start, and the page that says so to a player who came from the menus:
/// any button, or a tap that began and ended on it, closes it. A launch of the screen's own shows
/// the reason under its selection page instead. Owned by the race screen; main thread only.
class FailurePage {
public:
    /// The reason the race did not start; empty while nothing failed.
    std::string message;

    /// The race failed for `reason`; `shown` puts up the page.
    void fail(std::string reason, bool shown);
    bool shown() const { return shown_; }
    /// Takes a press and release of the pointer or a finger on the page.
    void take_event(const SDL_Event& event);
    /// The page was closed by the frame's newly pressed menu buttons or a tap.
    bool closed(std::uint16_t pressed) const;
    void draw(Ui& ui, bool touch_ui) const;

private:
    bool shown_ = false;
    bool pressed_ = false;  ///< A press began on the page.
    bool tapped_ = false;   ///< ... and ended on it.
};

}  // namespace trov::race_screen
