/*
 * Joins low-resolution menu drawing and full-size models into one frame, and blurs what is drawn
 * so far. Until the first model the menu draws into the plain target; `model_begin` copies that
 * into the large canvas, and `model_end` then sends the menu to a transparent layer. The next
 * model, a blur or `end` lays that layer over the canvas. Unless the frame ends there, the layer
 * must be cleared after each merge, or its content would be laid down twice.
 */
#include "menu/pages/menu_canvas.h"

#include <algorithm>

#include "core/maths/numeric.h"
#include "core/sdl/render_scopes.h"
#include "menu/files/element.h"

namespace trov::menu {
namespace {

/// Offsets, in radii, of the eight copies whose mean is the blurred picture.
constexpr Vec2 kBlurTaps[] = {
    {-0.875f, 0.875f}, {-0.625f, -0.375f}, {-0.375f, 0.375f}, {-0.125f, -0.875f},
    {0.125f, -0.125f}, {0.375f, 0.625f},   {0.625f, -0.625f}, {0.875f, 0.125f},
};

void draw_into(SDL_Renderer* renderer, SDL_Texture* texture) {
    const SDL_Rect whole = {0, 0, texture->w, texture->h};
    SDL_SetRenderTarget(renderer, texture);
    SDL_SetRenderClipRect(renderer, &whole);
}

void clear_to_black(SDL_Renderer* renderer, std::uint8_t alpha) {
    SDL_SetRenderDrawColor(renderer, 0, 0, 0, alpha);
    SDL_RenderClear(renderer);
}

/// Stretches one texture over another, with the first one's own blending.
void lay_over(SDL_Renderer* renderer, SDL_Texture* from, SDL_Texture* to) {
    draw_into(renderer, to);
    SDL_RenderTexture(renderer, from, nullptr, nullptr);
}

void resample(SDL_Renderer* renderer, SDL_Texture* from, SDL_Texture* to, float opacity = 1) {
    const sdl::TextureScope modes(from, opacity < 1 ? SDL_BLENDMODE_BLEND : SDL_BLENDMODE_NONE);
    SDL_SetTextureScaleMode(from, SDL_SCALEMODE_LINEAR);
    SDL_SetTextureAlphaModFloat(from, opacity);
    lay_over(renderer, from, to);
}

void blur_pass(SDL_Renderer* renderer, SDL_Texture* from, SDL_Texture* to, Vec2 radius) {
    const sdl::TextureScope modes(from, SDL_BLENDMODE_ADD);
    SDL_SetTextureScaleMode(from, SDL_SCALEMODE_LINEAR);
    // Each of the eight copies adds an eighth of its brightness to a black ground, so together
    // they give the mean at full brightness.
    SDL_SetTextureAlphaModFloat(from, 1.0f / std::size(kBlurTaps));
    draw_into(renderer, to);
    clear_to_black(renderer, 255);
    for (const Vec2 tap : kBlurTaps) {
        const SDL_FRect moved = {tap.x * radius.x, tap.y * radius.y, static_cast<float>(to->w),
                                 static_cast<float>(to->h)};
        SDL_RenderTexture(renderer, from, nullptr, &moved);
    }
}

/// Returns whichever of the two textures holds the result.
SDL_Texture* blur_between(SDL_Renderer* renderer, SDL_Texture* input, SDL_Texture* spare,
                          float amount) {
    const Vec2 radius = {amount * spare->w / kCanvasWidth, 2 * amount * spare->h / kCanvasHeight};
    blur_pass(renderer, input, spare, radius);
    // At the menu's own size an amount of 3 gives a radius of 3 by 6, and a second pass at a
    // quarter of it, 0.75 by 1.5, smooths the result while overwriting `input`. Up to an amount of
    // 2 the vertical quarter is at most 1 and one pass is enough.
    if (radius.y / 4 <= 1) {
        return spare;
    }
    blur_pass(renderer, spare, input, radius / 4);
    return input;
}

bool ensure_target(SDL_Renderer* renderer, sdl::Texture& texture, int width, int height) {
    if (!texture || texture->w != width || texture->h != height) {
        texture = sdl::create_target(renderer, width, height);
    }
    return texture != nullptr;
}

}  // namespace

void MenuCanvas::begin(SDL_Renderer* renderer, SDL_Texture* target, int width, int height) {
    if (width <= kCanvasWidth || height <= kCanvasHeight) {
        width = height = 0;
    }
    // A failed creation leaves the stored size at 0, so the next frame tries again. `release` also
    // resets `target_`, which is why that is assigned afterwards.
    if (width != width_ || height != height_) {
        release();
        create_picture(renderer, width, height);
    }
    target_ = target;
    picture_ = nullptr;
    models_ = false;
}

void MenuCanvas::create_picture(SDL_Renderer* renderer, int width, int height) {
    if (width == 0) {
        return;
    }
    canvas_ = sdl::create_target(renderer, width, height);
    layer_ = sdl::create_target(renderer, kCanvasWidth, kCanvasHeight);
    // Kept together or not at all, since `model_begin` tests `canvas_` alone before either is
    // used.
    if (!canvas_ || !layer_) {
        release();
        return;
    }
    SDL_SetTextureScaleMode(canvas_.get(), SDL_SCALEMODE_NEAREST);
    // Blending into a transparent layer leaves colours already multiplied by their alpha:
    // half-transparent white is stored as 0.5 with alpha 0.5. Ordinary blending would multiply
    // again and darken it.
    SDL_SetTextureBlendMode(layer_.get(), SDL_BLENDMODE_BLEND_PREMULTIPLIED);
    width_ = width;
    height_ = height;
}

void MenuCanvas::end(SDL_Renderer* renderer) {
    if (!models_) {
        return;
    }
    lay_over(renderer, layer_.get(), canvas_.get());
    picture_ = canvas_.get();
    SDL_SetRenderTarget(renderer, target_);
    SDL_SetRenderClipRect(renderer, nullptr);
}

void MenuCanvas::model_begin(SDL_Renderer* renderer) {
    if (canvas_) {
        // The first model takes over what the target holds, later ones what has collected in the
        // layer. The canvas stays the render target for the model.
        lay_over(renderer, models_ ? layer_.get() : target_, canvas_.get());
        models_ = true;
    }
}

void MenuCanvas::model_end(SDL_Renderer* renderer) {
    if (models_) {
        SDL_SetRenderTarget(renderer, layer_.get());
        clear_to_black(renderer, 0);
    }
}

SDL_FRect MenuCanvas::to_picture(const SDL_FRect& rect) const {
    const Vec2 scale = {width_ / kCanvasWidth, height_ / kCanvasHeight};
    return {rect.x * scale.x, rect.y * scale.y, rect.w * scale.x, rect.h * scale.y};
}

void MenuCanvas::blur(SDL_Renderer* renderer, float amount) {
    if (amount <= 0 || !target_) {
        return;
    }
    // A large picture is blurred at the menu's own width, but at no less than half its size.
    SDL_Texture* source = models_ ? canvas_.get() : target_;
    // Widths of 800 and 1280 are both worked on at 640, and 1920 at 960.
    const float scale = std::clamp(kCanvasWidth / source->w, 0.5f, 1.0f);
    const bool reduced = scale < 1;
    const int work_width = saturate_round(source->w * scale);
    const int work_height = saturate_round(source->h * scale);
    // Asked for before the layer is merged, so a failure returns with the layer's content still
    // waiting.
    if (!ensure_target(renderer, blur_a_, work_width, work_height) ||
        (reduced && !ensure_target(renderer, blur_b_, work_width, work_height))) {
        return;
    }

    if (models_) {
        lay_over(renderer, layer_.get(), source);
    }
    if (reduced) {
        resample(renderer, source, blur_b_.get());
    }
    SDL_Texture* result =
        blur_between(renderer, reduced ? blur_b_.get() : source, blur_a_.get(), amount);
    // Without a reduction, a blur of two passes already ends in `source`.
    if (result != source) {
        // The reduction blurs too, so a slight blur of a large picture is faded in.
        resample(renderer, result, source, reduced ? std::min(2 * amount, 1.0f) : 1);
    }
    // The layer's content is now part of the canvas, so the layer is cleared before the menu goes
    // on. Without models this does nothing, and `source` stays the render target.
    model_end(renderer);
}

void MenuCanvas::release() {
    *this = MenuCanvas();
}

}  // namespace trov::menu
