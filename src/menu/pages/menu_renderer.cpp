/*
 * Draws menu elements onto a rectangle of the render target, either a page of the current scene or
 * a ready list of requests. Both ways end in the same `draw_element`, which maps the box, calls
 * the widget hooks around the quad and puts text and outline on top. Textures come from the
 * current scene, or from a cache for the others. The clip rectangle and blend mode are renderer
 * state shared by the whole list, so a step that changes them has to put them back for the next
 * request.
 */
#include "menu/pages/menu_renderer.h"

#include <algorithm>
#include <cmath>

#include "core/sdl/render_scopes.h"
#include "menu/pages/effects.h"

namespace trov::menu {
namespace {

ColorF to_floats(Rgba color) {
    return {color.r / 255.0f, color.g / 255.0f, color.b / 255.0f, color.a / 255.0f};
}

// Nothing is clamped here, so a brightness above 1 can push a channel past 1.
ColorF shaded(const ColorF& color, const ElementDraw& draw) {
    return {color.r * draw.brightness * draw.tint.r, color.g * draw.brightness * draw.tint.g,
            color.b * draw.brightness * draw.tint.b, color.a * draw.alpha};
}

SDL_FColor corner_color(const Element& element, const ElementDraw& draw, int corner) {
    // Replacement colours in a request are flipped too, but `corner_alpha` is not: corner 0, the
    // top left, takes colour 3 and alpha 0.
    const int stored = 3 - corner;  // Layouts list their colours the other way round.
    ColorF color = kWhite;
    if (draw.recolor) {
        color = draw.colors[stored];
    } else if (element.colors) {
        color = to_floats((*element.colors)[stored]);
    }
    color = shaded(color, draw);
    return {color.r, color.g, color.b, color.a * draw.corner_alpha[corner]};
}

ColorF text_color(const ElementText& text, const ElementDraw& draw) {
    ColorF color = draw.text_recolor ? draw.text_color : to_floats(text.color);
    // Text counts an alpha of 128 as full: 64 gives 0.5, and 200 is held at 1. It comes from the
    // element even when the request recolours the text.
    color.a = std::min(text.color.a / 128.0f, 1.0f);
    return shaded(color, draw);
}

SDL_Texture* texture_of(const Element& element, const MenuRenderer::Textures& textures) {
    // An index past the scene's pictures gives no texture, so the element falls back to its
    // colours or to no quad.
    const bool has_one = element.image && element.image->index < textures.size();
    return has_one ? textures[element.image->index].get() : nullptr;
}

void draw_body(SDL_Renderer* renderer, SDL_Texture* texture, const Element& element,
               const ElementDraw& draw, const SDL_FRect& rect) {
    const std::array<SDL_FPoint, 4> corners = corners_of(rect);
    std::array<SDL_Vertex, 4> quad;
    for (int i = 0; i < 4; ++i) {
        const Vec2 uv = element.image ? element.image->uv[i] : Vec2{};
        quad[i] = {corners[i], corner_color(element, draw, i), {uv.x, uv.y}};
    }
    std::optional<sdl::TextureScope> additive;
    // An untextured quad follows the renderer's draw blend mode instead, so `additive` does not
    // change it.
    if (draw.additive && texture) {
        additive.emplace(texture, SDL_BLENDMODE_ADD);
    }
    draw_quad(renderer, texture, quad);
}

void draw_outline(SDL_Renderer* renderer, const Element& element, bool widget,
                  const RenderOptions& options, const SDL_FRect& rect) {
    const bool labelled = options.widget_outlines && widget;
    if (!options.outlines && !labelled) {
        return;
    }
    const Color color = widget ? Color{255, 0, 255, 200} : Color{0, 255, 128, 140};
    SDL_SetRenderDrawColor(renderer, color.r, color.g, color.b, color.a);
    SDL_RenderRect(renderer, &rect);
    if (labelled) {
        const std::string& label =
            element.widget_class().empty() ? element.name : *element.class_name;
        SDL_RenderDebugText(renderer, rect.x + 2, rect.y + 2, label.c_str());
    }
}

}  // namespace

// Only the pointer is kept, so the scene has to stay alive for as long as it is set here.
void MenuRenderer::set_scene(const MenuScene* scene) {
    release();
    scene_ = scene;
    if (scene) {
        textures_ = upload(*scene);
    }
}

MenuRenderer::Textures MenuRenderer::upload(const MenuScene& scene) const {
    Textures textures;
    for (const MenuImage& image : scene.images) {
        // One entry per picture, in order, because elements find theirs by index.
        textures.push_back(sdl::upload_texture(renderer_, image.width, image.height, image.pixels));
    }
    return textures;
}

const MenuRenderer::Textures& MenuRenderer::textures_for(const MenuScene* scene) {
    if (!scene || scene == scene_) {
        return textures_;
    }
    // Keyed by the scene's address and uploaded on first use only, so later changes to its
    // pictures do not reach an existing entry.
    const auto [entry, is_new] = cache_.try_emplace(scene);
    if (is_new) {
        entry->second = upload(*scene);
    }
    return entry->second;
}

void MenuRenderer::draw(int page, const SceneOptions& scene_options, const RenderOptions& options,
                        const SDL_FRect& target) {
    if (!scene_) {
        return;
    }
    const sdl::ClipScope clip(renderer_, pixel_rect(target));
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    // Set while widget hooks can run, and null again afterwards.
    drawing_scene_ = scene_;
    for (const DrawItem& item : scene_->draw_list(page, scene_options)) {
        draw_element(*item.element, item.widget, options, target);
    }
    drawing_scene_ = nullptr;
}

void MenuRenderer::draw_elements(const std::vector<ElementDraw>& draws,
                                 const RenderOptions& options, const SDL_FRect& target) {
    const SDL_Rect list_clip = pixel_rect(target);
    const sdl::ClipScope clip(renderer_, list_clip);
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    for (const ElementDraw& draw : draws) {
        if (draw.alpha <= 0) {
            continue;
        }
        if (!draw.clip) {
            draw_request(draw, options, target);
            continue;
        }
        // A request's clip can only narrow the list's. When the two do not meet, nothing is drawn;
        // otherwise the list's clip is put back for the requests that follow.
        const SDL_Rect own_clip = pixel_rect(CanvasMapping{target}.rect(draw.clip_box));
        if (SDL_Rect both; SDL_GetRectIntersection(&own_clip, &list_clip, &both)) {
            SDL_SetRenderClipRect(renderer_, &both);
            draw_request(draw, options, target);
            SDL_SetRenderClipRect(renderer_, &list_clip);
        }
    }
}

void MenuRenderer::draw_request(const ElementDraw& draw, const RenderOptions& options,
                                const SDL_FRect& target) {
    if (draw.effect == MenuEffect::blur) {
        if (blur_hook && draw.params[0] > 0) {
            blur_hook(renderer_, draw.params[0]);
            // The hook may switch render targets and clip rectangles, as `MenuCanvas::blur` does,
            // so the list's clip and blending are set again.
            const SDL_Rect list_clip = pixel_rect(target);
            SDL_SetRenderClipRect(renderer_, &list_clip);
            SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
        }
    } else if (draw.effect != MenuEffect::element) {
        draw_effect(draw, target);
    } else if (draw.element) {
        drawing_scene_ = draw.scene ? draw.scene : scene_;
        draw_element(*draw.element, textures_for(draw.scene), draw, options, target);
        drawing_scene_ = nullptr;
    }
}

void MenuRenderer::draw_element(const Element& element, bool widget, const RenderOptions& options,
                                const SDL_FRect& target) {
    draw_element(element, textures_, {.widget = widget}, options, target);
}

void MenuRenderer::draw_element(const Element& element, const Textures& textures,
                                const ElementDraw& draw, const RenderOptions& options,
                                const SDL_FRect& target) {
    const CanvasMapping canvas{target};
    const SDL_FRect rect = canvas.rect(draw, element.box());
    const bool hosted = draw.widget && !element.widget_class().empty();
    if (hosted && widget_under) {
        widget_under(renderer_, element, rect, draw.alpha);
    }
    SDL_Texture* texture = options.images ? texture_of(element, textures) : nullptr;
    // With neither a texture nor colours the quad would come out solid white, so it is left out.
    if (!draw.no_quad && (texture || element.colors || draw.recolor)) {
        draw_body(renderer_, texture, element, draw, rect);
    }
    if ((hosted || draw.overlay) && widget_over) {
        widget_over(renderer_, element, rect, draw.alpha);
    }
    // Comes after `widget_over`, so that what the hook paints does not cover the words.
    if (element.text && options.text && text_drawer_) {
        draw_text(*element.text, draw, rect, canvas);
    }
    draw_outline(renderer_, element, draw.widget, options, rect);
}

void MenuRenderer::draw_text(const ElementText& text, const ElementDraw& draw,
                             const SDL_FRect& rect, const CanvasMapping& canvas) {
    std::optional<ElementText> changed;
    // The block is copied only when its words change. A limit of 2 turns "HELLO" into "HE", 0
    // leaves an empty text, and a limit beyond the end keeps it whole.
    if (draw.text_override || draw.text_limit >= 0) {
        const std::string& whole = draw.text_override ? *draw.text_override : text.text;
        changed = text;
        changed->text = draw.text_limit < 0 ? whole : whole.substr(0, draw.text_limit);
    }
    std::optional<sdl::ClipScope> clip;
    if (draw.clip_text) {
        clip.emplace(renderer_, sdl::within_clip(renderer_, pixel_rect(rect)));
    }
    // The inset moves the box but keeps its width, so the fitting width has to lose it. At a
    // canvas scale of 1, a box 200 wide leaves 188 for an inset of 12 and for one of -12, as the
    // absolute value is taken.
    text_drawer_(
        renderer_,
        {.block = changed ? &*changed : &text,
         .box = {rect.x + canvas.scale_x() * draw.text_inset, rect.y, rect.w, rect.h},
         .scale_x = canvas.scale_x() * draw.scale,
         .scale_y = canvas.scale_y() * draw.scale,
         .color = text_color(text, draw),
         .pad = draw.text_pad,
         .fit_width = draw.fit_text ? rect.w - std::abs(canvas.scale_x() * draw.text_inset) : 0});
}

void MenuRenderer::draw_effect(const ElementDraw& draw, const SDL_FRect& target) {
    // The qualified name is needed because this member function hides the free one of the same
    // name.
    menu::draw_effect(renderer_, draw, {target});
}

}  // namespace trov::menu
