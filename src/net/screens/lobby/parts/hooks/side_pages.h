#pragma once

#include <cstdint>

union SDL_Event;

namespace trov {

struct IniDocument;
class MenuInput;
class Ui;

namespace lobby {

/// The screen's own pages beside the lobby (pages 2 and up): their input, drawing and events
/// while one is shown, their closing when a race starts, and what they keep in the
/// configuration. The defaults show none. The screen supplies one that outlives the lobby. Main
/// thread only.
class SidePages {
public:
    virtual ~SidePages() = default;

    /// Once a frame, whatever page is shown.
    virtual void side_frame() {}
    virtual void side_page_update(MenuInput&) {}
    virtual void side_page_render(Ui&) {}
    /// Bit 8 set when the page decides, bit 0 then whether the point is clickable.
    virtual std::uint32_t side_page_clickable(float, float) { return 0; }
    /// True when the page took the event.
    virtual bool side_page_event(const SDL_Event&) { return false; }
    virtual void close_side_page() {}
    /// Adds the pages' choices to the lobby's section before it is saved.
    virtual void remember_side(IniDocument&) {}
};

}  // namespace lobby
}  // namespace trov
