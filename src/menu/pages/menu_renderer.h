#pragma once

#include <map>

#include "core/sdl/texture.h"
#include "menu/pages/canvas_mapping.h"
#include "menu/pages/menu_scene.h"
#include "menu/pages/text_drawers.h"

namespace trov::menu {

struct RenderOptions {
    bool outlines = false;         ///< Around every element.
    bool widget_outlines = false;  ///< Around widgets, with their label.
    bool images = true;
    bool text = true;
};

/// Draws menu pages and draw lists with SDL's 2D renderer, on that renderer's thread.
///
/// It owns the textures of the scenes it has met but only points at the scenes: before one goes
/// away, call `set_scene` or `clear_cache`.
class MenuRenderer {
public:
    using Textures = std::vector<sdl::Texture>;
    using WidgetHook =
        std::function<void(SDL_Renderer*, const Element&, const SDL_FRect&, float alpha)>;

    /// How the hosting screen draws into widgets, under and over their own picture, and blurs.
    WidgetHook widget_under;
    WidgetHook widget_over;
    std::function<void(SDL_Renderer*, float amount)> blur_hook;

    explicit MenuRenderer(SDL_Renderer* renderer) : renderer_(renderer) {}

    void set_text_drawer(TextDrawer drawer) { text_drawer_ = std::move(drawer); }

    /// Makes a scene, or none, the current one and uploads its pictures.
    void set_scene(const MenuScene* scene);
    const MenuScene* scene() const { return scene_; }

    /// For the hooks: the scene of the element being drawn.
    const MenuScene* drawing_scene() const { return drawing_scene_; }

    /// One for each picture of the scene; null where it has none.
    Textures upload(const MenuScene& scene) const;

    /// A scene that is not the current one is uploaded on first use.
    const Textures& textures_for(const MenuScene* scene);

    /// Drops the current scene's textures.
    void release() { textures_.clear(); }

    /// Drops the other scenes' textures.
    void clear_cache() { cache_.clear(); }

    /// Draws a page of the current scene.
    void draw(int page, const SceneOptions& scene_options, const RenderOptions& options,
              const SDL_FRect& target);

    void draw_elements(const std::vector<ElementDraw>& draws, const RenderOptions& options,
                       const SDL_FRect& target);

    /// Draws an element of the current scene as it stands.
    void draw_element(const Element& element, bool widget, const RenderOptions& options,
                      const SDL_FRect& target);

    void draw_element(const Element& element, const Textures& textures, const ElementDraw& draw,
                      const RenderOptions& options, const SDL_FRect& target);

    void draw_effect(const ElementDraw& draw, const SDL_FRect& target);

private:
    void draw_request(const ElementDraw& draw, const RenderOptions& options,
                      const SDL_FRect& target);
    void draw_text(const ElementText& text, const ElementDraw& draw, const SDL_FRect& rect,
                   const CanvasMapping& canvas);

    SDL_Renderer* renderer_;
    const MenuScene* scene_ = nullptr;
    const MenuScene* drawing_scene_ = nullptr;
    TextDrawer text_drawer_ = draw_text_debug_font;
    Textures textures_;
    std::map<const MenuScene*, Textures> cache_;
};

}  // namespace trov::menu
