/*
 * Records draws into one pass of a command buffer while sparing state changes and draw calls. The
 * setters for pipeline, geometry, textures and uniforms compare the wanted state with the last one
 * and bind it only if they differ. draw holds a run back so that a following one can join it,
 * which means a held run must go out before the state it depends on changes; the setters and the
 * destructor see to that. State must therefore be set before the draw that needs it.
 */
#include "render/encode/render_pass.h"

#include <cstring>

#include "render/gpu/device/gpu_context.h"

namespace trov::render {
namespace {

SDL_GPUColorTargetInfo color_info(const PassTarget& target) {
    SDL_GPUColorTargetInfo info{};
    info.load_op = target.load;
    info.clear_color = {target.clear[0], target.clear[1], target.clear[2], target.clear[3]};
    // With multisampling the draws go to the sample texture and are resolved into the plain one;
    // the samples themselves are stored only if keep_samples is set.
    if (target.msaa) {
        info.texture = target.msaa;
        info.store_op =
            target.keep_samples ? SDL_GPU_STOREOP_RESOLVE_AND_STORE : SDL_GPU_STOREOP_RESOLVE;
        info.resolve_texture = target.color;
        info.cycle_resolve_texture = target.cycle;
    } else {
        info.texture = target.color;
        info.layer_or_depth_plane = target.layer;
        info.store_op = SDL_GPU_STOREOP_STORE;
        // Cycling may swap in fresh storage, which would lose the contents a load needs.
        info.cycle = target.cycle && target.load != SDL_GPU_LOADOP_LOAD;
    }
    return info;
}

SDL_GPURenderPass* begin_pass(SDL_GPUCommandBuffer* commands, const PassTarget& target) {
    const SDL_GPUColorTargetInfo color = color_info(target);
    SDL_GPUDepthStencilTargetInfo depth{};
    depth.texture = target.depth;
    depth.load_op = target.load_depth ? SDL_GPU_LOADOP_LOAD : SDL_GPU_LOADOP_CLEAR;
    depth.store_op = target.keep_depth ? SDL_GPU_STOREOP_STORE : SDL_GPU_STOREOP_DONT_CARE;
    depth.stencil_load_op = SDL_GPU_LOADOP_DONT_CARE;
    depth.stencil_store_op = SDL_GPU_STOREOP_DONT_CARE;
    return SDL_BeginGPURenderPass(commands, &color, 1, target.depth ? &depth : nullptr);
}

}  // namespace

RenderPass::RenderPass(GpuContext& context, SDL_GPUCommandBuffer* commands,
                       const PassTarget& target, FrameCounters& counters)
    : context_(context),
      commands_(commands),
      pass_(begin_pass(commands, target)),
      counters_(counters),
      view_(target.view),
      single_(!target.depth) {
    reset_area();
}

RenderPass::~RenderPass() {
    // The last run may still be held and would be lost if the pass ended first.
    issue_pending();
    SDL_EndGPURenderPass(pass_);
}

// None of the state records has padding, so their bytes can be compared.
template <class State>
bool RenderPass::changes(std::optional<State>& current, const State& wanted) {
    if (current && std::memcmp(&*current, &wanted, sizeof(State)) == 0) {
        return false;
    }
    // The held run was meant for the old state, so it goes out before the caller binds the new
    // one.
    issue_pending();
    current = wanted;
    return true;
}

void RenderPass::set_viewport(float width, float height) {
    issue_pending();
    const SDL_GPUViewport viewport{0, 0, width, height, 0, 1};
    SDL_SetGPUViewport(pass_, &viewport);
}

void RenderPass::set_scissor(const SDL_Rect& area) {
    issue_pending();
    SDL_SetGPUScissor(pass_, &area);
}

void RenderPass::reset_area() {
    set_viewport(static_cast<float>(view_.width), static_cast<float>(view_.height));
    set_scissor({0, 0, view_.width, view_.height});
}

bool RenderPass::set_pipeline(const PipelineKey& key) {
    if (changes(key_, key)) {
        // The key is remembered even when this gives null, so the same key is not tried again
        // until another has come between. The former pipeline then stays bound, and callers must
        // not draw after false.
        SDL_GPUGraphicsPipeline* pipeline = context_.pipeline(key);
        has_pipeline_ = pipeline != nullptr;
        if (pipeline) {
            SDL_BindGPUGraphicsPipeline(pass_, pipeline);
        }
    }
    return has_pipeline_;
}

void RenderPass::set_geometry(Geometry geometry) {
    if (changes(geometry_, geometry)) {
        const SDL_GPUBufferBinding vertices{geometry.vertices, 0};
        const SDL_GPUBufferBinding indices{geometry.indices, 0};
        SDL_BindGPUVertexBuffers(pass_, 0, &vertices, 1);
        SDL_BindGPUIndexBuffer(pass_, &indices, SDL_GPU_INDEXELEMENTSIZE_32BIT);
    }
}

void RenderPass::set_textures(const TextureBindings& textures) {
    if (changes(textures_, textures)) {
        SDL_BindGPUFragmentSamplers(pass_, 0, textures.data(),
                                    static_cast<Uint32>(textures.size()));
    }
}

void RenderPass::set_uniforms(const VertexUniforms& uniforms) {
    if (changes(vertex_uniforms_, uniforms)) {
        // The push goes to the command buffer and not the pass, but what was pushed is remembered
        // per RenderPass, so a new one pushes again.
        SDL_PushGPUVertexUniformData(commands_, 0, &uniforms, sizeof(uniforms));
    }
}

void RenderPass::set_uniforms(const VertexLighting& uniforms) {
    if (changes(vertex_lighting_, uniforms)) {
        SDL_PushGPUVertexUniformData(commands_, 1, &uniforms, sizeof(uniforms));
    }
}

void RenderPass::set_uniforms(const FragmentUniforms& uniforms) {
    if (changes(fragment_uniforms_, uniforms)) {
        SDL_PushGPUFragmentUniformData(commands_, 0, &uniforms, sizeof(uniforms));
    }
}

void RenderPass::draw(const IndexRun& run) {
    // Two runs join when the second starts where the first ends: 36 indices from 0 and 36 from 36
    // become one draw of 72. Only neighbours join, so the drawing order is kept.
    if (pending_.count > 0 && run.first == pending_.first + pending_.count &&
        run.vertex_base == pending_.vertex_base && run.instances == pending_.instances) {
        pending_.count += run.count;
        return;
    }
    issue_pending();
    pending_ = run;
}

void RenderPass::issue_pending() {
    if (pending_.count > 0) {
        SDL_DrawGPUIndexedPrimitives(pass_, pending_.count, pending_.instances, pending_.first,
                                     pending_.vertex_base, 0);
        ++counters_.draw_calls;
        pending_ = {};
    }
}

void copy_picture(SDL_GPUCommandBuffer* commands, SDL_GPUTexture* from, SDL_GPUTexture* to,
                  Size size, bool cycle, std::uint32_t to_layer) {
    const SDL_GPUTextureLocation source{.texture = from};
    const SDL_GPUTextureLocation destination{.texture = to, .layer = to_layer};
    // A copy pass cannot begin inside another pass, so a RenderPass on the same commands must have
    // ended. The copy takes the top left corner of the source's first layer and level.
    SDL_GPUCopyPass* pass = SDL_BeginGPUCopyPass(commands);
    SDL_CopyGPUTextureToTexture(pass, &source, &destination, static_cast<Uint32>(size.width),
                                static_cast<Uint32>(size.height), 1, cycle);
    SDL_EndGPUCopyPass(pass);
}

}  // namespace trov::render
