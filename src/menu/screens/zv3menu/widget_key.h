#pragma once

#include <SDL3/SDL_rect.h>

#include <optional>
#include <string>

// What the disc menus hand the 3D widget drawer for a page element: the context that names the
// car, and the rectangle to draw it in. Main thread only, like the frame it serves.

namespace trov::menu {
struct Element;
}  // namespace trov::menu

namespace trov::menu::flow {
class GameFlow;
}  // namespace trov::menu::flow

namespace trov::menu::screens {

/// What a page element's 3D widget is to show, and where.
struct WidgetKey {
    std::string key;
    SDL_FRect rect{};
};

/// The name of the career page that holds the element, or on the arcade's car pages the car
/// under the carousel's cursor with its colour and how long it has been shown; none where the
/// widget shows nothing.
std::optional<WidgetKey> widget_key(const menu::flow::GameFlow& flow, const menu::Element& element,
                                    const SDL_FRect& rect);

}  // namespace trov::menu::screens
