#pragma once

#include <functional>
#include <string>

struct SDL_FRect;
struct SDL_Renderer;

namespace trov {
class App;
}

namespace trov::menu {
struct Element;
struct MenuImage;
class MenuCanvas;
}  // namespace trov::menu

// The career's 3D widgets in menu pages: cars, wheels, prizes. The career overview screen installs
// them during static initialisation; the menu screens call them from the main thread.

namespace trov::menu::flow {

/// Draws into an element's rectangle. `key` tells the widget what to show; `picture` may be null.
using WidgetDrawer =
    std::function<void(App&, SDL_Renderer*, const Element&, const SDL_FRect& rect, float alpha,
                       const std::string& key, const MenuImage* picture, MenuCanvas* canvas)>;

/// Before a race loads (release) and once a drawn menu frame (trim).
using WidgetUpkeep = std::function<void(App&)>;
/// Whether the widgets keep a 3D view, which they do from a draw until the trim lets it go.
using WidgetViews = std::function<bool()>;

void set_zv_mode_widget_drawer(WidgetDrawer drawer);
void set_zv_mode_widget_release(WidgetUpkeep release);
void set_zv_mode_widget_trim(WidgetUpkeep trim);
void set_zv_mode_widget_views(WidgetViews views);

/// Each is empty until installed.
WidgetDrawer& zv_mode_widget_drawer();
WidgetUpkeep& zv_mode_widget_release();
WidgetUpkeep& zv_mode_widget_trim();
WidgetViews& zv_mode_widget_views();

}  // namespace trov::menu::flow
