/*
 * Draws a 3D scene into a GPU texture and lays that picture over a rectangle of the 2D renderer. A
 * draw first settles the sizes, then makes the targets fit, records the passes into one command
 * buffer, and submits it before the 2D renderer is given the texture. A picture accumulated from
 * earlier draws can take the place of the scene. The targets may be larger than the picture, which
 * fills only their upper left part, so code that reads them must go by the view's size. Cubes,
 * offscreen slots and caller's textures are passed on to `SideViews`.
 */
#include "render/view3d.h"

#include <SDL3/SDL_render.h>

#include <algorithm>

#include "core/log/log.h"
#include "core/maths/numeric.h"
#include "platform/render_scale.h"
#include "render/display/dynamic_scale.h"
#include "render/frame_capture.h"
#include "render/gpu/device/gpu_context.h"
#include "render/side_views.h"
#include "render/view_passes.h"

namespace trov::render {
namespace {

Vec2 size_in_pixels(SDL_Renderer* renderer, const SDL_FRect& rect) {
    Size logical;
    SDL_FRect shown{};
    SDL_GetRenderLogicalPresentation(renderer, &logical.width, &logical.height, nullptr);
    if (!logical.positive() || !SDL_GetRenderLogicalPresentationRect(renderer, &shown)) {
        return {rect.w, rect.h};
    }
    // Pixels per logical unit, times the rectangle. A logical size of 640x360 shown at 1920x1080
    // turns 100x50 into 300x150. Without a logical presentation the rectangle already counts as
    // pixels.
    return mul_each({rect.w, rect.h}, div_each({shown.w, shown.h}, to_vec2(logical)));
}

Size whole_pixels(Vec2 size) {
    // A texture needs at least one pixel each way, even for a rectangle shrunk to nothing.
    return {std::max(1, saturate_round(size.x)), std::max(1, saturate_round(size.y))};
}

/// A bilinear tap averages two pixels; a picture larger than that is halved first.
bool needs_halving(Size view, Vec2 screen) {
    // The half pixel absorbs the rounding of the view's size: a width of 100.3 at scale 2 becomes
    // 201, which is still below 201.1 and is not halved.
    return to_vec2(view).x > 2 * screen.x + 0.5f || to_vec2(view).y > 2 * screen.y + 0.5f;
}

void blit_half(const Frame& frame, const ViewTargets& targets) {
    const auto region = [](SDL_GPUTexture* texture, Size size) {
        return SDL_GPUBlitRegion{.texture = texture,
                                 .w = static_cast<Uint32>(size.width),
                                 .h = static_cast<Uint32>(size.height)};
    };
    SDL_GPUBlitInfo blit{};
    // Only the used part is read and written. Texels beyond it are left undefined by the load op,
    // and the source rectangle in `lay_over_screen` keeps them off the screen.
    blit.source = region(targets.color_target.get(), targets.view_size);
    blit.destination = region(targets.half_target.get(), half_of(targets.view_size));
    blit.load_op = SDL_GPU_LOADOP_DONT_CARE;
    blit.filter = SDL_GPU_FILTER_LINEAR;
    blit.cycle = frame.cycle;
    SDL_BlitGPUTexture(frame.commands, &blit);
}

/// Replaces the screen's colour and multiplies its alpha by a factor.
SDL_BlendMode copy_color(SDL_BlendFactor screen_alpha) {
    return SDL_ComposeCustomBlendMode(SDL_BLENDFACTOR_ONE, SDL_BLENDFACTOR_ZERO,
                                      SDL_BLENDOPERATION_ADD, SDL_BLENDFACTOR_ZERO, screen_alpha,
                                      SDL_BLENDOPERATION_ADD);
}

SDL_BlendMode screen_blend(const DrawOptions& options, bool marks_written) {
    // Coverage comes first, whatever the opacity. Where the picture's alpha is 0.25, a screen
    // alpha of 1 drops to 0.75.
    if (options.coverage_alpha) {
        return copy_color(SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA);
    }
    // Either a see-through background or a faded view needs real blending with what is on the
    // screen.
    if (std::min(options.clear_color[3], options.view_opacity) < 1) {
        return SDL_BLENDMODE_BLEND;
    }
    // Without blending, the picture's alpha would be written to the screen too. When marks were
    // written the screen keeps its own alpha.
    return marks_written ? copy_color(SDL_BLENDFACTOR_ONE) : SDL_BLENDMODE_NONE;
}

/// The picture mirrored left to right by its texture coordinates, so its corners keep their order.
void lay_flipped(SDL_Renderer* renderer, SDL_Texture* texture, const SDL_FRect& source,
                 const SDL_FRect& rect) {
    // Vertices take coordinates from 0 to 1 over the whole texture, not over the used part: a
    // source 319.5 wide in a texture of 640 gives a `u1` just under 0.5.
    const float u0 = source.x / static_cast<float>(texture->w);
    const float u1 = (source.x + source.w) / static_cast<float>(texture->w);
    const float v0 = source.y / static_cast<float>(texture->h);
    const float v1 = (source.y + source.h) / static_cast<float>(texture->h);
    const SDL_FColor white{1, 1, 1, 1};
    const SDL_Vertex corners[4] = {{{rect.x, rect.y}, white, {u1, v0}},
                                   {{rect.x + rect.w, rect.y}, white, {u0, v0}},
                                   {{rect.x + rect.w, rect.y + rect.h}, white, {u0, v1}},
                                   {{rect.x, rect.y + rect.h}, white, {u1, v1}}};
    const int order[6] = {0, 1, 2, 0, 2, 3};
    SDL_RenderGeometry(renderer, texture, corners, 4, order, 6);
}

void lay_over_screen(SDL_Renderer* renderer, SDL_Texture* texture, Size used, const SDL_FRect& rect,
                     const DrawOptions& options, bool marks_written) {
    // Filtering must not reach the stale texels beyond the picture.
    const auto side = [&](int picture, int allocated) {
        // Half a texel less puts the last sample on a texel's centre: 800 used of 1000 gives
        // 799.5. A picture that fills its texture has nothing stale beside it, and nearest
        // sampling does not mix neighbours.
        return static_cast<float>(picture) - (picture < allocated && !options.nearest ? 0.5f : 0);
    };
    const SDL_FRect source{0, 0, side(used.width, texture->w), side(used.height, texture->h)};
    const float opacity = options.coverage_alpha ? 1 : std::clamp(options.view_opacity, 0.0f, 1.0f);
    SDL_SetTextureBlendMode(texture, screen_blend(options, marks_written));
    SDL_SetTextureAlphaModFloat(texture, opacity);
    if (options.present_flipped) {
        lay_flipped(renderer, texture, source, rect);
    } else {
        SDL_RenderTexture(renderer, texture, &source, &rect);
    }
    // The factor is stored in the texture, which outlives this draw, so it is put back.
    SDL_SetTextureAlphaModFloat(texture, 1);
}

}  // namespace

// Holds the passes and their textures behind a pointer. `quad` must be declared before
// `side_views`, which keeps a reference to it: members are built in this order and destroyed in
// reverse.
struct View3D::Parts {
    explicit Parts(GpuContext& context) : quad(context), side_views(context, quad) {}

    FullViewQuad quad;
    SideViews side_views;
    FrameCapture capture;
    Accumulation accumulation;
    ViewPasses passes;
};

View3D::View3D(GpuContext& context) : context_(context), parts_(std::make_unique<Parts>(context)) {}

// Defined here because the pointer can delete `Parts` only where the type is complete.
View3D::~View3D() = default;

// False means that nothing was laid on the screen, except with `accumulate_only`, where success
// also shows nothing and the result is that of the submit.
bool View3D::draw(SDL_Renderer* renderer, const SDL_FRect& rect, const Mat4& view,
                  const Mat4& projection, Vec3 eye, std::span<const DrawItem> items,
                  const DrawOptions& options) {
    const Layout layout = lay_out(renderer, rect, options);
    if (!ensure_target(renderer, layout)) {
        return false;
    }
    ViewPasses& passes = parts_->passes;
    // Set after the targets are settled, since their allocated size can stay the same while the
    // view grows or shrinks inside it.
    passes.targets.view_size = layout.view;
    // Asked before any command is recorded, because it may have to flush the 2D renderer.
    const bool cycle = may_cycle(renderer);
    const Frame frame{context_, SDL_AcquireGPUCommandBuffer(context_.device()), parts_->quad,
                      counters_, cycle};
    if (!frame.commands) {
        return false;
    }
    // A failure here is not final: control falls through and the scene is drawn as usual.
    if (options.accumulate == Accumulate::show && show_accumulated(frame)) {
        present(renderer, rect, options, frame, layout);
        return true;
    }

    // Taken from the screen and not from the view, so that rounded or fixed picture sizes do not
    // distort the scene. The lower bound avoids a division by zero.
    const float aspect = layout.screen.x / std::max(layout.screen.y, 1.0f);
    // Kept in a member because an accumulated picture is presented without recording a scene and
    // then uses the value of the last one.
    marks_written_ = record_picture(frame, passes, {view, projection, eye, items, options}, aspect);
    if (options.accumulate == Accumulate::add) {
        parts_->accumulation.add_accumulated(frame, passes.targets, !options.accumulate_only);
        if (options.accumulate_only) {
            return SDL_SubmitGPUCommandBuffer(frame.commands);
        }
    }
    // Must come before `present`, which submits the command buffer and so closes it to further
    // recording.
    passes.kept_frames.end_frame(frame, passes.targets, options);
    present(renderer, rect, options, frame, layout);
    return true;
}

void View3D::take_room(std::span<const DrawItem> items) {
    parts_->passes.overlays.take_room();
    parts_->passes.encoding.take_room(items);
}

View3D::Layout View3D::lay_out(SDL_Renderer* renderer, const SDL_FRect& rect,
                               const DrawOptions& options) const {
    const Vec2 screen = size_in_pixels(renderer, rect);
    const Size fixed{options.fixed_width, options.fixed_height};
    // A fixed size bypasses render scale and supersampling limits; view and target are the same.
    if (fixed.positive()) {
        return {screen, fixed, fixed};
    }
    // The lower of what the platform allows for this size and what earlier allocation failures
    // have left.
    const float limit =
        options.no_supersample
            ? 1
            : std::min(platform::supersample_limit(screen.x, screen.y), supersample_ceiling_);
    const float view_scale = std::min(limit, context_.render_scale());
    // The target is sized for the highest scale that may be asked for, so that a changing render
    // scale moves only the view's size and needs no new textures. A 1000x500 screen at scale 1,
    // ceiling 1.5 and limit 2 gets a 1000x500 view in a 1500x750 target.
    const float target_scale =
        std::clamp(std::max(view_scale, context_.render_ceiling()), kMinRenderScale, limit);
    return {screen, whole_pixels(screen * view_scale), whole_pixels(screen * target_scale),
            target_scale};
}

bool View3D::ensure_target(SDL_Renderer* renderer, const Layout& layout) {
    ViewTargets& targets = parts_->passes.targets;
    if (targets.match(context_, layout.target)) {
        return true;
    }
    // Frees the old set before asking for the new one. Kept frames and the accumulation go with
    // it, so a change of target size starts both afresh.
    release_target();
    if (targets.create(context_, renderer, layout.target)) {
        return true;
    }
    if (layout.supersampling > 1) {
        // This draw fails, but the next one asks for less: repeated failures from 2 go to 1.5,
        // 1.125 and then 1. At 1 or below there is nothing left to lower, and nothing in this
        // class's code here raises the ceiling again.
        supersample_ceiling_ = std::max(layout.supersampling * 0.75f, 1.0f);
        log_message(LogLevel::warning, "3D view: supersampling at most %d%% from now on",
                    saturate_round(supersample_ceiling_ * 100));
    }
    return false;
}

// True from the second picture on that the view presents within one frame. Draws that only
// accumulate do not count, as they never reach `present`.
bool View3D::may_cycle(SDL_Renderer* renderer) const {
    // The 2D renderer submits only when the frame ends. If it has this view's picture queued, it
    // must take hold of that storage now, and the new picture must go elsewhere.
    if (presented_in_ == context_.frame_number()) {
        SDL_FlushRenderer(renderer);
        return true;
    }
    // Otherwise every reader of the last picture was submitted before this frame's work, and the
    // GPU runs its work in that order: the picture is drawn over in place. Fresh storage for each
    // target still in use would leave a copy for every frame that the GPU lags behind, made in
    // the middle of a race wherever the GPU's memory has room.
    return false;
}

bool View3D::show_accumulated(const Frame& frame) {
    ViewPasses& passes = parts_->passes;
    // A sum made at another size cannot stand in for this view.
    if (parts_->accumulation.holds(passes.targets.view_size)) {
        passes.kept_frames.flush_last(frame.commands, passes.targets);
        if (parts_->accumulation.show_accumulated(frame, passes.targets)) {
            return true;
        }
    }
    // Reached when the sum does not fit or could not be shown; starting over keeps later draws
    // from adding to it.
    restart_accumulation();
    return false;
}

void View3D::present(SDL_Renderer* renderer, const SDL_FRect& rect, const DrawOptions& options,
                     const Frame& frame, const Layout& layout) {
    ViewTargets& targets = parts_->passes.targets;
    SDL_GPUDevice* device = context_.device();
    // Recorded before the submit, at the view's full size and ahead of any halving; the file can
    // be written only after the submit, once the GPU has been given the copy.
    parts_->capture.capture_frame(device, frame.commands, targets.color_target.get(), layout.view);
    // The half target is made only when all other conditions hold. If that fails, the full picture
    // is laid down instead, at some cost in smoothness.
    const bool halved = options.fixed_width < 1 && needs_halving(layout.view, layout.screen) &&
                        targets.ensure_half(device, renderer);
    if (halved) {
        blit_half(frame, targets);
    }
    // The 2D renderer submits its own work later, so submitting here puts the finished picture
    // ahead of the draw that reads it.
    SDL_SubmitGPUCommandBuffer(frame.commands);
    parts_->capture.write_capture(device);

    SDL_SetTextureScaleMode(targets.screen_texture.get(),
                            options.nearest ? SDL_SCALEMODE_NEAREST : SDL_SCALEMODE_LINEAR);
    lay_over_screen(renderer, (halved ? targets.half_screen_texture : targets.screen_texture).get(),
                    halved ? half_of(layout.view) : layout.view, rect, options, marks_written_);
    // Tells `may_cycle` that the 2D renderer now has this picture queued.
    presented_in_ = context_.frame_number();
}

SDL_GPUTexture* View3D::render_env_cube(Vec3 centre, std::span<const DrawItem> items,
                                        const DrawOptions& options, int size, unsigned face_mask) {
    return parts_->side_views.render_env_cube(centre, items, options, size, face_mask);
}

SDL_GPUTexture* View3D::render_offscreen(int slot, int width, int height, const Mat4& view,
                                         const Mat4& projection, Vec3 eye,
                                         std::span<const DrawItem> items,
                                         const DrawOptions& options) {
    return parts_->side_views.render_offscreen(slot, {width, height},
                                               {view, projection, eye, items, options});
}

bool View3D::draw_to(SDL_GPUTexture* texture, int width, int height, const Mat4& view,
                     const Mat4& projection, Vec3 eye, std::span<const DrawItem> items,
                     const DrawOptions& options) {
    // Passes the view's own counters, so they describe this draw afterwards. Cube and offscreen
    // draws leave them alone.
    return parts_->side_views.draw_to(texture, {width, height},
                                      {view, projection, eye, items, options}, counters_);
}

bool View3D::read_picture(std::vector<std::uint32_t>& pixels, int& width, int& height) {
    const ViewTargets& targets = parts_->passes.targets;
    // Fails when there is no target or no picture size; `width` and `height` are then left as they
    // were. On success they give the size rendered, which can differ from that on the screen.
    if (!targets.color_target || !targets.view_size.positive() ||
        !read_back(context_.device(), targets.color_target.get(), targets.view_size, pixels)) {
        return false;
    }
    width = targets.view_size.width;
    height = targets.view_size.height;
    return true;
}

void View3D::capture_from_env() {
    parts_->capture.capture_from_env();
}

Size View3D::view_size() const {
    return parts_->passes.targets.view_size;
}

Size View3D::target_size() const {
    return parts_->passes.targets.target_size;
}

SDL_GPUTexture* View3D::env_cube() const {
    return parts_->side_views.env_cube();
}

int View3D::accum_count() const {
    return parts_->accumulation.count();
}

void View3D::restart_accumulation() {
    parts_->accumulation.restart();
}

// Kept frames and the accumulation belong to the size of these targets and must not outlive them.
void View3D::release_target() {
    parts_->passes.targets.release();
    parts_->passes.kept_frames = {};
    release_accumulation();
}

// Reaches further than its name: bloom and the low-resolution part of the overlays are reset too.
void View3D::release_dof_levels() {
    parts_->passes.depth_of_field = {};
    parts_->passes.bloom = {};
    parts_->passes.overlays.release_low_resolution();
}

void View3D::release_accumulation() {
    parts_->accumulation = {};
}

void View3D::release_cube() {
    parts_->side_views.release_cube();
}

void View3D::release_offscreen() {
    parts_->side_views.release_offscreen();
}

}  // namespace trov::render
