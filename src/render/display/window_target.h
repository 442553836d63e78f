#pragma once

struct SDL_Renderer;
struct SDL_Texture;

namespace trov::render {

/// Names the texture that stands in for the window while the gamma pass runs; null for none.
void set_window_target(SDL_Renderer* renderer, SDL_Texture* target);

/// Whether the renderer draws to the window, or to the texture that stands in for it.
bool drawing_to_window(SDL_Renderer* renderer);

}  // namespace trov::render
