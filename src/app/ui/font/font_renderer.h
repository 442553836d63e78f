#pragma once

#include <SDL3/SDL_render.h>

#include <memory>
#include <string_view>

#include "app/ui/font/ui_font.h"

namespace trov {

/// Draws the interface's text. Glyphs are rasterised at the size they have on the device and put
/// on whole device pixels, so text is sharp at any window size. Owns its atlas textures and must
/// be destroyed before the renderer. Main thread only.
class UiFontRenderer {
public:
    explicit UiFontRenderer(SDL_Renderer* renderer);
    ~UiFontRenderer();

    /// Draws one line with its baseline at y. False when the face did not load or a texture could
    /// not be made.
    bool draw(FontFace face, float size, float x, float y, std::string_view line,
              SDL_FColor colour);
    /// Makes the atlas that a line in `face` at `size` would be drawn from now, so that the first
    /// such line drawn later takes no new memory for it.
    void prepare(FontFace face, float size);

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace trov
