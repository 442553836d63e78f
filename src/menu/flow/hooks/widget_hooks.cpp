/*
 * Four separate slots for the widgets' drawing, release, trim and view query. Each lives in a
 * static inside its getter, built on first call, so a setter that runs during another unit's
 * static initialisation still finds a constructed slot. A later set replaces the earlier function.
 */
#include "menu/flow/hooks/widget_hooks.h"

namespace trov::menu::flow {

WidgetDrawer& zv_mode_widget_drawer() {
    static WidgetDrawer drawer;
    return drawer;
}

WidgetUpkeep& zv_mode_widget_release() {
    static WidgetUpkeep release;
    return release;
}

WidgetUpkeep& zv_mode_widget_trim() {
    static WidgetUpkeep trim;
    return trim;
}

WidgetViews& zv_mode_widget_views() {
    static WidgetViews views;
    return views;
}

void set_zv_mode_widget_drawer(WidgetDrawer drawer) {
    zv_mode_widget_drawer() = std::move(drawer);
}

void set_zv_mode_widget_release(WidgetUpkeep release) {
    zv_mode_widget_release() = std::move(release);
}

void set_zv_mode_widget_trim(WidgetUpkeep trim) {
    zv_mode_widget_trim() = std::move(trim);
}

void set_zv_mode_widget_views(WidgetViews views) {
    zv_mode_widget_views() = std::move(views);
}

}  // namespace trov::menu::flow
