/*
 * Keeps a grade's table on the GPU and draws a picture over a pass's view, with or without a
 * grade. Filling the table records a copy pass, which cannot be nested in a render pass, so the
 * texture is fetched first and then handed to encode_post. A null table does not stop the draw:
 * the curve, saturation, black and white levels are still sent.
 */
#include "render/passes/post_grade.h"

#include <algorithm>

#include "core/color/rgba.h"
#include "render/gpu/device/gpu_context.h"
#include "render/gpu/uploads/resources.h"

namespace trov::render {
namespace {

constexpr Size kTableSize{256, 1};

/// Every device takes a viewport this large.
constexpr float kSafeViewport = 4096;

}  // namespace

SDL_GPUTexture* GradeTable::grade_table_texture(const Frame& frame,
                                                const DrawOptions::PostGrade::Table& table) {
    // Empty until a first upload has been recorded, so it equals no table before then. A failure
    // below leaves it unchanged, and the next call tries again.
    if (uploaded_ == table) {
        return texture_.get();
    }
    SDL_GPUDevice* device = frame.context.device();
    if (!texture_) {
        texture_ = make_texture(device, kTableSize, {.usage = SDL_GPU_TEXTUREUSAGE_SAMPLER});
    }
    const auto transfer =
        make_transfer(device, SDL_GPU_TRANSFERBUFFERUSAGE_UPLOAD, kTableSize.width * 4);
    void* mapped =
        texture_ && transfer ? SDL_MapGPUTransferBuffer(device, transfer.get(), false) : nullptr;
    if (!mapped) {
        return nullptr;
    }
    std::ranges::transform(table, static_cast<std::uint32_t*>(mapped),
                           [](const auto& rgb) { return pack_rgba(rgb[0], rgb[1], rgb[2]); });
    SDL_UnmapGPUTransferBuffer(device, transfer.get());

    const SDL_GPUTextureTransferInfo from{.transfer_buffer = transfer.get()};
    const SDL_GPUTextureRegion to = top_left(texture_.get(), kTableSize);
    SDL_GPUCopyPass* pass = SDL_BeginGPUCopyPass(frame.commands);
    // Cycling lets SDL give the texture fresh storage while earlier commands still read the old
    // table.
    SDL_UploadToGPUTexture(pass, &from, &to, true);
    SDL_EndGPUCopyPass(pass);
    uploaded_ = table;
    return texture_.get();
}

void encode_post(RenderPass& pass, FullViewQuad& quad, const Picture& source, float alpha,
                 const DrawOptions::PostGrade* grade, SDL_GPUTexture* table) {
    if (!source.used.positive()) {
        return;
    }
    // The quad shows the whole texture, so the viewport is sized for its used part to fill the
    // view.
    const Vec2 allocated = to_vec2(source.allocated);
    // With a 1280 wide view and texture of which 640 are used, the viewport is 1280 * 1280 / 640 =
    // 2560 wide, and its left half fills the view.
    const Vec2 viewport = div_each(mul_each(to_vec2(pass.view()), allocated), to_vec2(source.used));
    // A small used part in a large texture can ask for a viewport beyond the limit; nothing is
    // drawn then.
    if (viewport.x > std::max(allocated.x, kSafeViewport) ||
        viewport.y > std::max(allocated.y, kSafeViewport)) {
        return;
    }
    pass.set_viewport(viewport.x, viewport.y);

    FragmentUniforms u;
    u.params.mode = shading::kPictureCopy;
    u.tint[3] = alpha;
    if (grade) {
        u.grade = with_w(grade->curve, grade->saturation);
        u.grade2 = {grade->black, grade->white, table ? 2.0f : 1.0f, 0};
    }
    const PipelineKey key{.blend = alpha < 1 ? BlendMode::alpha : BlendMode::opaque,
                          .single = pass.single()};
    quad.draw(pass, key, quad.pictures(source.texture, table), u);
}

}  // namespace trov::render
