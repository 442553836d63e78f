#include "app/app.h"
#include "menu/flow/hooks/widget_hooks.h"
#include "menu/models/menu_model_renderer.h"

// Connects the career's 3D widgets to the disc's menus: the cars, prizes and car-get scenes of
// their pages are drawn by the one menu model renderer.

namespace trov::menu::screens {
namespace {

models::ModelFrame model_frame(App& app) {
    return {app.gpu.get(), app.vfs, app.frame_count};
}

const bool kWidgetsInstalled = [] {
    menu::flow::set_zv_mode_widget_drawer(
        [](App& app, SDL_Renderer* renderer, const menu::Element& element, const SDL_FRect& rect,
           float alpha, const std::string& key, const menu::MenuImage* picture,
           menu::MenuCanvas* canvas) {
            models::menu_model_renderer().draw(model_frame(app), renderer, element, rect, alpha,
                                               key, picture, canvas);
        });
    menu::flow::set_zv_mode_widget_release(
        [](App& app) { models::menu_model_renderer().release(app.gpu.get()); });
    menu::flow::set_zv_mode_widget_trim(
        [](App& app) { models::menu_model_renderer().trim(app.frame_count); });
    return true;
}();

}  // namespace
}  // namespace trov::menu::screens
