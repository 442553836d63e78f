#pragma once

#include <string>

#include "input/touch/touch_layout.h"

union SDL_Event;

namespace trov {

class App;
class Ui;

/// What a screen says the player is doing, for rich presence.
struct PresenceText {
    std::string details;
    std::string state;
    int party_size = 0;
    int party_max = 0;
};

/// One entry of the application's screen stack. Only the top screen is updated, drawn and given
/// events. A screen opens another with `App::push` and closes itself with `App::pop`; both take
/// effect between calls, so a screen is never destroyed while it runs. Main thread only.
class Screen {
public:
    virtual ~Screen() = default;

    virtual void update(App& app, double dt) = 0;
    virtual void render(App& app, Ui& ui) = 0;
    /// Positions are in canvas units.
    virtual void on_event(App&, const SDL_Event&) {}

    /// Whether `App::menu_input` follows a pad, and whether that is every device's at once.
    virtual bool wants_menu_input() const { return true; }
    virtual bool menu_input_any_device() const { return false; }

    /// Which on-screen controls show, and whether they fade while untouched.
    virtual TouchLayout touch_layout() const { return TouchLayout::menu; }
    virtual bool touch_top_row() const { return true; }
    virtual TouchSwitches touch_switches() const { return {}; }
    virtual bool touch_fades() const { return false; }

    /// The canvas covers the whole window at a whole scale, instead of being 640 by 360.
    virtual bool adaptive_ui() const { return false; }
    /// The fixed canvas is as wide as the aspect setting asks.
    virtual bool follows_aspect() const { return false; }

    /// Whether an update notice or an invitation may interrupt the screen.
    virtual bool update_prompts() const { return false; }
    /// Whether the screen wants a file dropped on the window; otherwise it is opened as a disc.
    virtual bool takes_dropped_file(const std::string& /*path*/) const { return false; }
    /// Whether the point lies on one of the screen's pointer targets.
    virtual bool clickable(float /*x*/, float /*y*/) const { return false; }
    /// False leaves the answer to the screens below.
    virtual bool presence(App&, PresenceText&) { return false; }
    /// Whether a write of config.ini asked for with `App::save_config_soon` waits while the
    /// screen is in front.
    virtual bool holds_config_writes() const { return false; }
};

}  // namespace trov
