#pragma once

#include <SDL3/SDL_render.h>

#include "core/bytes/bytes.h"

/// Working on the window's own pixels rather than on the canvas.
namespace trov {

struct PixelSize {
    int w = 0;
    int h = 0;

    bool operator==(const PixelSize&) const = default;
};

PixelSize output_size(SDL_Renderer* renderer);
PixelSize window_size_in_pixels(SDL_Window* window);
/// In points, which on a dense display are larger than pixels.
PixelSize window_size(SDL_Window* window);
/// Of the display that holds the window; 0 when unknown.
float refresh_rate(SDL_Window* window);

/// Switches the renderer's logical presentation off for as long as it lives.
class WithoutCanvas {
public:
    explicit WithoutCanvas(SDL_Renderer* renderer);
    ~WithoutCanvas();
    WithoutCanvas(const WithoutCanvas&) = delete;
    WithoutCanvas& operator=(const WithoutCanvas&) = delete;

private:
    SDL_Renderer* renderer_;
    PixelSize size_;
    SDL_RendererLogicalPresentation mode_ = SDL_LOGICAL_PRESENTATION_DISABLED;
};

/// Makes the canvas that size, letterboxed. True when it was not already.
bool set_canvas(SDL_Renderer* renderer, PixelSize size);

/// What has been drawn, as a PNG file; empty when it cannot be read.
Bytes read_back_png(SDL_Renderer* renderer);

/// Returns once the GPU has finished everything drawn so far.
void wait_for_gpu(SDL_Renderer* renderer);

/// Paints a phone's rounded corners and camera hole over the window.
void draw_phone_mask(SDL_Renderer* renderer);

}  // namespace trov
