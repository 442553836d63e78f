#pragma once

#include <optional>

#include "render/draw/draw_options.h"
#include "render/passes/frame.h"

namespace trov::render {

/// A grade's table as a texture, sent again only when it changes.
class GradeTable {
public:
    /// Outside any render pass. Null when the texture cannot be made or filled.
    SDL_GPUTexture* grade_table_texture(const Frame& frame,
                                        const DrawOptions::PostGrade::Table& table);

private:
    Owned<SDL_GPUTexture> texture_;
    std::optional<DrawOptions::PostGrade::Table> uploaded_;
};

/// Draws a whole picture over the pass's view, graded when there is a grade. It changes the
/// viewport.
void encode_post(RenderPass& pass, FullViewQuad& quad, const Picture& source, float alpha,
                 const DrawOptions::PostGrade* grade = nullptr, SDL_GPUTexture* table = nullptr);

}  // namespace trov::render
