#include "render/display/window_target.h"

#include <SDL3/SDL_render.h>

namespace trov::render {
namespace {

constexpr const char* kWindowTargetProperty = "trov.window_target";

}  // namespace

void set_window_target(SDL_Renderer* renderer, SDL_Texture* target) {
    SDL_SetPointerProperty(SDL_GetRendererProperties(renderer), kWindowTargetProperty, target);
}

bool drawing_to_window(SDL_Renderer* renderer) {
    // SDL reports a null target when drawing goes to the window itself.
    const SDL_Texture* target = SDL_GetRenderTarget(renderer);
    return !target || target == SDL_GetPointerProperty(SDL_GetRendererProperties(renderer),
                                                       kWindowTargetProperty, nullptr);
}

}  // namespace trov::render
