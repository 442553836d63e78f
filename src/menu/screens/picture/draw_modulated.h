#pragma once

#include <SDL3/SDL_pixels.h>
#include <SDL3/SDL_rect.h>

#include <array>

struct SDL_Renderer;
struct SDL_Texture;

namespace trov::menu {
struct Element;
}

namespace trov::menu::screens {

/// The colours of a quad's corners, top left, top right, bottom right, bottom left, from an
/// element's corner colours on the console's scale (128 is full) times `alpha`; white without
/// them.
std::array<SDL_FColor, 4> corner_colours(const Element& element, float alpha);

/// Draws `source` of the texture into `destination` with the element's corner colours, blended.
/// A texture without size draws nothing.
void draw_modulated(SDL_Renderer* renderer, SDL_Texture* texture, const SDL_FRect& source,
                    const SDL_FRect& destination, const Element& element, float alpha);

}  // namespace trov::menu::screens
