/*
 * Carries pictures from one frame to later ones, either as stored copies blended over a new
 * picture or as a running mean. `end_frame` only marks the picture to be kept; the copy waits for
 * `flush_last`, which `begin_frame` calls when the options need it. `begin_frame` can then save
 * that kept picture as the held one, which stays while later frames replace the kept one.
 */
#include "render/passes/frame_history.h"

#include <algorithm>
#include <utility>

#include "core/log/log.h"
#include "render/gpu/device/gpu_context.h"
#include "render/gpu/uploads/resources.h"
#include "render/passes/post_grade.h"
#include "render/passes/resample.h"

namespace trov::render {

void KeptFrames::begin_frame(const Frame& frame, const ViewTargets& targets,
                             const DrawOptions& options) {
    // The colour target still has the last frame's picture here, so the copy must be recorded
    // before this frame draws over it. It also comes before the copy into `held_`, which reads
    // `kept_`.
    if (options.hold_kept || options.kept_blend > 0 || options.accumulate_only) {
        flush_last(frame.commands, targets);
    }
    if (!options.hold_kept) {
        return;
    }
    // Without a valid kept picture no texture is asked for, and the held one becomes invalid.
    held_.valid = kept_.valid && targets.ensure_post(frame.context.device(), held_.texture);
    if (held_.valid) {
        held_.size = kept_.size;
        copy_picture(frame.commands, kept_.texture.get(), held_.texture.get(), held_.size,
                     frame.cycle);
    }
}

void KeptFrames::flush_last(SDL_GPUCommandBuffer* commands, const ViewTargets& targets) {
    // Clearing the flag as it is read limits the copy to one per `end_frame`. `keep_cycle_` is the
    // setting of the frame that was kept, not of the current one.
    if (std::exchange(keep_pending_, false)) {
        copy_picture(commands, targets.color_target.get(), kept_.texture.get(), kept_.size,
                     keep_cycle_);
    }
}

bool KeptFrames::blends(const DrawOptions& options) const {
    // The same conditions as in `lay_over` below; the two must change together.
    return (held_.valid && options.held_blend > 0) || (kept_.valid && options.kept_blend > 0);
}

void KeptFrames::blend(RenderPass& pass, FullViewQuad& quad, const ViewTargets& targets,
                       const DrawOptions& options) const {
    const auto lay_over = [&](const Stored& stored, float strength) {
        if (stored.valid && strength > 0) {
            encode_post(pass, quad, {stored.texture.get(), stored.size, targets.target_size},
                        std::min(strength, 1.0f));
        }
    };
    lay_over(held_, options.held_blend);
    lay_over(kept_, options.kept_blend);
}

void KeptFrames::end_frame(const Frame& frame, const ViewTargets& targets,
                           const DrawOptions& options) {
    // Valid from here on, though the texture is not filled until `flush_last` runs.
    kept_.valid = options.keep_frame && targets.ensure_post(frame.context.device(), kept_.texture);
    kept_.size = targets.view_size;
    keep_pending_ = kept_.valid;
    keep_cycle_ = frame.cycle;
}

bool Accumulation::ensure_accum(const GpuContext& context, Size target_size) {
    if (!target_ && target_size.positive()) {
        target_ = make_texture(context.device(), target_size, {.format = context.color_format()});
        if (!target_) {
            log_message(LogLevel::warning, "3D accumulation target %dx%d: %s", target_size.width,
                        target_size.height, SDL_GetError());
        }
    }
    return target_ != nullptr;
}

bool Accumulation::add_accumulated(const Frame& frame, const ViewTargets& targets, bool show) {
    if (!ensure_accum(frame.context, targets.target_size) || !frame.quad.ensure_quad()) {
        return false;
    }
    // A mean of pictures of another size is of no use, so counting starts again.
    if (std::exchange(size_, targets.view_size) != targets.view_size) {
        count_ = 0;
    }
    {
        // The block ends this pass before `show_accumulated` begins its own and samples the
        // target. The load operation uses the count before it is raised: the first picture covers
        // everything, so old contents need no loading.
        RenderPass pass =
            frame.begin({.color = target_.get(),
                         .view = size_,
                         .load = count_ > 0 ? SDL_GPU_LOADOP_LOAD : SDL_GPU_LOADOP_DONT_CARE});
        const Picture newest = targets.picture(targets.color_target.get());
        // Raised before the weight is taken, giving 1, 1/2, 1/3 and so on. Values of 0.2, 0.6 and
        // 1.0 lead to 0.2, 0.4 and 0.6, the mean at each point.
        ++count_;
        encode_resample(pass, frame.quad, newest.texture, Resample::whole(newest),
                        {.alpha = 1 / static_cast<float>(count_), .float_target = true});
    }
    return !show || show_accumulated(frame, targets);
}

bool Accumulation::show_accumulated(const Frame& frame, const ViewTargets& targets) const {
    if (!target_ || !frame.quad.ensure_quad()) {
        return false;
    }
    const Picture mean = targets.picture(target_.get());
    // Writes over the newest picture in the colour target, which `add_accumulated` has already
    // added to the mean.
    RenderPass pass = frame.begin(
        {.color = targets.color_target.get(), .view = mean.used, .load = SDL_GPU_LOADOP_LOAD});
    encode_resample(pass, frame.quad, mean.texture, Resample::whole(mean));
    return true;
}

}  // namespace trov::render
