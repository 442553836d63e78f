#pragma once

#include <SDL3/SDL_rect.h>

#include <cstdint>
#include <optional>
#include <vector>

union SDL_Event;

namespace trov::menu::screens {

/// A drag movement between two pointer positions.
struct DragSegment {
    SDL_FPoint from{};
    SDL_FPoint to{};
};

/// A wheel turn at a pointer position, as a scroll distance.
struct WheelTurn {
    SDL_FPoint at{};
    float amount = 0;
};

/// What the pointer did since the last frame, in canvas units.
struct PointerFrame {
    std::optional<SDL_FPoint> hover;
    std::vector<DragSegment> drags;
    std::vector<WheelTurn> wheel;
    std::vector<SDL_FPoint> taps;
    bool back = false;  ///< The right button was let go.
};

/// Turns the mouse, touch and the VR pointer into the menus' hovers, taps, drags, wheel turns and
/// back requests. A press that moves less than 12 units is a tap where it went down; one that moves
/// further is a drag. Touches arrive as SDL's touch mouse, so fingers tap and drag but do not hover
/// or go back. Main thread only.
class MenuPointer {
public:
    /// Which pointers count: every one, or only the VR pointer.
    enum class Source { any, vr_only };

    explicit MenuPointer(Source source = Source::any) : source_(source) {}

    void on_event(const SDL_Event& event);

    /// Hands over and forgets what has gathered.
    PointerFrame take();

    /// While the button or a finger is down: where it went down.
    std::optional<SDL_FPoint> pressed_at() const;

private:
    bool counts(std::uint32_t mouse) const;
    void motion(const SDL_Event& event);
    void button_down(SDL_FPoint at);
    void button_up(SDL_FPoint at);

    Source source_;
    SDL_FPoint press_point_{};
    bool pressed_ = false;
    bool dragging_ = false;
    std::optional<SDL_FPoint> drag_point_;
    PointerFrame gathered_;
};

}  // namespace trov::menu::screens
