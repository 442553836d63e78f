#pragma once

#include <cstdint>
#include <vector>

union SDL_Event;

namespace trov {

/// The mouse id of events that carry a VR controller's pointer.
inline constexpr std::uint32_t kXrMouseId = static_cast<std::uint32_t>(-3);

/// Lets the VR pointer pick rows of lists that are otherwise worked with buttons. The owner fills
/// `rows` while drawing; in its update it takes `hover` and `clicked`, resets them, and passes
/// each through `held`.
struct XrList {
    struct Rows {
        int list = 0;
        int first = 0;  ///< the first item shown
        int count = 0;  ///< rows shown
        float x0 = 0;
        float x1 = 0;
        float y0 = 0;
        float row_height = 1;
    };
    struct Hit {
        int list = -1;
        int index = -1;

        bool operator==(const Hit&) const = default;
    };

    std::vector<Rows> rows;
    Hit hover;
    Hit clicked;
    Hit pressed;
    int held_list = -1;
    int held_first = 0;

    Hit at(float x, float y) const;
    /// Pins the hit's list at its scroll position, so that it doesn't move under the pointer.
    Hit held(Hit hit);
    /// The first item to show: the pinned one while the cursor stays in view, else `fallback`.
    int first(int list, int cursor, int visible, int fallback);
    void event(const SDL_Event& event);
};

/// True, with the position, when the VR pointer moves with no button held.
bool xr_hover(const SDL_Event& event, float& x, float& y);

}  // namespace trov
