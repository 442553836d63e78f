/*
 * Renders a menu page into memory: a software canvas supplies the renderer, a short-lived
 * MenuRenderer draws the page over the whole canvas, and the pixels are read back.
 */
#include "menu/pages/page_picture.h"

#include "core/sdl/software_canvas.h"
#include "text/game_fonts.h"

namespace trov::menu {

std::vector<std::uint32_t> render_page_rgba(const MenuScene& scene, int page,
                                            const SceneOptions& scene_options,
                                            const RenderOptions& options, int width, int height,
                                            const Vfs* vfs) {
    const sdl::SoftwareCanvas canvas(width, height);
    if (!canvas.renderer()) {
        return {};
    }
    // Declared before `renderer`, whose text drawer keeps a reference to the fonts, so that they
    // are destroyed after it.
    text::GameFonts fonts;
    MenuRenderer renderer(canvas.renderer());
    if (vfs && fonts.load(*vfs, canvas.renderer())) {
        renderer.set_text_drawer(make_game_font_drawer(fonts));
    }
    renderer.set_scene(&scene);
    renderer.draw(page, scene_options, options,
                  {0, 0, static_cast<float>(width), static_cast<float>(height)});
    return canvas.pixels();
}

}  // namespace trov::menu
