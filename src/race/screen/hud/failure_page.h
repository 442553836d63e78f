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
    const std::string& reason() const { return reason_; }

    /// A new start: nothing has failed yet.
    void clear() { reason_.clear(); }
    /// A start failed for `reason`, which shows under the selection page, or on the page once a
    /// later `fail` puts it up. The page stays as it was.
    void note(std::string reason);
    /// The race failed for `reason`; `shown` puts up the page.
    void fail(std::string reason, bool shown);
    /// The race failed for the reason noted last or, when none was, because it could not be set
    /// up; `shown` puts up the page.
    void fail_as_noted(bool shown);
    bool shown() const { return shown_; }
    /// Takes a press and release of the pointer or a finger on the page.
    void take_event(const SDL_Event& event);
    /// The page was closed by the frame's newly pressed menu buttons or a tap.
    bool closed(std::uint16_t pressed) const;
    void draw(Ui& ui, bool touch_ui) const;

private:
    std::string reason_;
    bool shown_ = false;
    bool pressed_ = false;  ///< A press began on the page.
    bool tapped_ = false;   ///< ... and ended on it.
};

}  // namespace trov::race_screen
