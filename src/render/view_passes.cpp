/*
 * Plans and records the GPU passes that turn a scene into the finished picture in the colour
 * target. `record_picture` begins the kept frames and builds a recorder for a single call. That
 * recorder uploads geometry, settles flags and target pointers, and only then records passes. The
 * main pass draws the scene; depth of field, a late pass, spin smoothing and a post pass follow
 * where they are wanted and can be had. The planned flags decide what each pass loads and stores,
 * so a pass and the plan must be changed together.
 */
#include "render/view_passes.h"

#include <algorithm>

#include "render/encode/scene_encoder.h"
#include "render/gpu/device/gpu_context.h"
#include "render/passes/spin_resolve.h"

namespace trov::render {
namespace {

using Layer = ScreenOverlays::Layer;

/// Decides which passes this frame has and which texture each ends up in, then records them.
/// A pass whose target cannot be made is left out.
class PictureRecorder {
public:
    PictureRecorder(const Frame& frame, ViewPasses& passes, const SceneView& scene, float aspect)
        : frame_(frame),
          passes_(passes),
          targets_(passes.targets),
          scene_(scene),
          options_(scene.options),
          aspect_(aspect),
          encoding_{frame.quad, passes.encoding} {}

    // The order matters. Uploads come first because SDL allows no copy pass inside a render pass,
    // and the plan then asks the overlays what they hold. Depth of field is planned before the
    // late pass, which tests its flag and may redirect `main_target_`.
    bool record() {
        upload_geometry();
        plan_post_and_depth_of_field();
        plan_late_pass();
        draw_scene();
        if (depth_of_field_) {
            draw_depth_of_field();
        }
        if (late_pass_) {
            prepare_late_pass();
            draw_late_pass();
        }
        // The spin mask is encoded with this same `encoding_`, so the clipped geometry is taken
        // out once the scene's own passes are done.
        encoding_.clipped = nullptr;
        smooth_spin_copies();
        if (post_) {
            draw_post();
        }
        return encoding_.marks_written;
    }

private:
    SDL_GPUDevice* device() const { return frame_.context.device(); }
    bool ensure(Owned<SDL_GPUTexture>& slot) const { return targets_.ensure_post(device(), slot); }
    float half_view_width() const { return to_vec2(targets_.view_size).x / 2; }

    /// Only the finished picture is still being read from the frame before.
    bool cycles(SDL_GPUTexture* color) const {
        return frame_.cycle && color == targets_.color_target.get();
    }

    PassTarget with_depth(SDL_GPUTexture* color) const {
        PassTarget target = targets_.samples.into(color, targets_.view_size);
        target.cycle = cycles(color);
        return target;
    }

    PassTarget flat(SDL_GPUTexture* color) const {
        return {.color = color, .view = targets_.view_size, .cycle = cycles(color)};
    }

    void upload_geometry() {
        passes_.overlays.upload_screen(frame_, options_, targets_.picture(nullptr));
        if (options_.near_drop > 0 &&
            passes_.clipped.upload_clipped(device(), frame_.commands, scene_)) {
            encoding_.clipped = &passes_.clipped;
        }
    }

    bool post_wanted() const {
        return options_.post_grade.on || passes_.kept_frames.blends(options_) ||
               passes_.overlays.has(Layer::after);
    }

    // Each step reads one texture and writes another, so the targets form a chain. With neither
    // effect the scene goes straight to `color_target`. With either one alone it goes to
    // `post_target`, then `color_target`. With both it goes to `post_target`, `post_target2`, then
    // `color_target`. If something cannot be made, that flag stays false and the chain is shorter.
    void plan_post_and_depth_of_field() {
        const DrawOptions::DepthOfField& lens = options_.dof;
        post_ = post_wanted() && ensure(targets_.post_target) && frame_.quad.ensure_quad();
        depth_of_field_ = lens.on && lens.focus > 0 && ensure(targets_.post_target) &&
                          passes_.depth_of_field.ensure_dof_levels(device(), aspect_,
                                                                   targets_.view_size, lens.low) &&
                          frame_.quad.ensure_quad() && (!post_ || ensure(targets_.post_target2));

        scene_target_ = targets_.color_target.get();
        if (post_) {
            scene_target_ = (depth_of_field_ ? targets_.post_target2 : targets_.post_target).get();
        }
        main_target_ = depth_of_field_ ? targets_.post_target.get() : scene_target_;
    }

    bool has_after_scene() const {
        return passes_.overlays.has(Layer::after_scene) ||
               std::ranges::any_of(scene_.items, [](const DrawItem& item) {
                   return is_among(item, Items::after_scene);
               });
    }

    // Whatever reads the scene's picture ends the main pass early; the rest of the scene then
    // follows in a late pass.
    void plan_late_pass() {
        redraws_scene_ = passes_.overlays.has(Layer::before) && ensure(targets_.screen_copy);
        bloom_ = passes_.bloom.prepare(device(), options_, targets_.view_size) &&
                 frame_.quad.ensure_quad();
        // Bloom alone gives a late pass without geometry. Depth of field alone, with nothing to
        // draw after the scene, gives no late pass.
        late_geometry_ = redraws_scene_ || ((depth_of_field_ || bloom_) && has_after_scene());
        late_pass_ = bloom_ || late_geometry_;

        // For bloom alone it is cheaper to draw the resolved picture back than to store samples.
        draws_back_ = bloom_ && targets_.samples.msaa() && !redraws_scene_ && !depth_of_field_ &&
                      ensure(targets_.screen_copy);
        // `screen_copy` is free for this because `redraws_scene_` is false. `scene_target_` stays
        // as planned, and the late pass draws the picture into it.
        if (draws_back_) {
            main_target_ = targets_.screen_copy.get();
        }
        spin_mask_ = spin_mask_wanted(frame_.context, scene_.items);
    }

    void draw_scene() {
        PassTarget target = with_depth(main_target_);
        target.clear = options_.clear_color;
        // Samples are stored only if the late pass loads them from this pass. Depth of field draws
        // into a target of its own, and drawing back replaces them. Depth has more readers: depth
        // of field, late geometry and the spin mask.
        target.keep_samples = late_geometry_ && !depth_of_field_ && !draws_back_;
        target.keep_depth = depth_of_field_ || late_geometry_ || spin_mask_;
        frame_.counters = {};
        RenderPass pass = frame_.begin(target);

        // Half the view's width, so 640 for a view 1280 wide. It goes back to 0 below, so the
        // after-scene items are encoded without it.
        encoding_.pixel_scale = half_view_width();
        encode(pass, scene_, Items::scene, encoding_);
        encoding_.pixel_scale = 0;
        // Nothing is lost when this is skipped: either the late pass draws the after-scene
        // content, or the plan found none.
        if (!depth_of_field_ && !late_pass_) {
            encode_after_scene(pass);
        }
    }

    void encode_after_scene(RenderPass& pass) {
        encode(pass, scene_, Items::after_scene, encoding_);
        passes_.overlays.encode_screen(pass, frame_.quad, Layer::after_scene);
    }

    void draw_depth_of_field() {
        PassTarget target = with_depth(scene_target_);
        target.load_depth = true;
        target.keep_samples = late_geometry_;
        target.keep_depth = late_geometry_ || spin_mask_;
        passes_.depth_of_field.encode_dof(frame_, scene_, targets_.picture(main_target_), target);
    }

    // Must run before the late pass opens: a copy cannot be recorded inside a render pass, and the
    // picture read here can be the target drawn to there.
    void prepare_late_pass() {
        const Picture scene = targets_.picture(draws_back_ ? main_target_ : scene_target_);
        if (bloom_) {
            passes_.bloom.gather(frame_, options_, scene);
        }
        if (redraws_scene_) {
            const Picture copy = targets_.picture(targets_.screen_copy.get());
            copy_picture(frame_.commands, scene.texture, copy.texture, copy.used, frame_.cycle);
            passes_.overlays.prepare_scene_copy(frame_, copy, aspect_);
        }
    }

    void draw_late_pass() {
        PassTarget target = late_geometry_ ? with_depth(scene_target_) : flat(scene_target_);
        // When drawing back, the resolved picture is laid over the cleared target first; otherwise
        // the stored contents are loaded. Bloom is added before the overlays and the after-scene
        // items, so they lie on top of it.
        target.load = draws_back_ ? SDL_GPU_LOADOP_CLEAR : SDL_GPU_LOADOP_LOAD;
        target.load_depth = true;
        target.keep_depth = spin_mask_;
        RenderPass pass = frame_.begin(target);

        if (draws_back_) {
            encode_resample(pass, frame_.quad, main_target_,
                            Resample::whole(targets_.picture(main_target_)));
        }
        if (bloom_) {
            passes_.bloom.add(pass, frame_.quad, options_);
        }
        if (redraws_scene_) {
            passes_.overlays.encode_screen(pass, frame_.quad, Layer::before);
        }
        if (late_geometry_) {
            encode_after_scene(pass);
        }
    }

    void smooth_spin_copies() {
        // Runs after the scene's passes, which have used `encoding_`, and before post, so that the
        // grade works on the smoothed picture. If the mask fails, the resolve still runs with
        // `masked` false.
        if (!spin_filter_wanted(frame_.context, encoding_.spin_draws())) {
            return;
        }
        encoding_.pixel_scale = half_view_width();
        const bool masked = spin_mask_ && encode_spin_mask(frame_, targets_, scene_, encoding_);
        spin_resolve(frame_, targets_, scene_target_, encoding_.spin_draws(), masked);
    }

    void draw_post() {
        const DrawOptions::PostGrade& grade = options_.post_grade;
        // Fetched before the pass opens, since no upload can be recorded inside one. It stays null
        // when the grade is off or uses no table.
        SDL_GPUTexture* table = grade.on && grade.use_table
                                    ? passes_.grade_table.grade_table_texture(frame_, grade.table)
                                    : nullptr;
        SDL_GPUTexture* color = targets_.color_target.get();
        RenderPass pass =
            frame_.begin(passes_.overlays.has(Layer::after) ? with_depth(color) : flat(color));
        encode_post(pass, frame_.quad, targets_.picture(scene_target_), 1,
                    grade.on ? &grade : nullptr, table);
        passes_.overlays.encode_screen(pass, frame_.quad, Layer::after);
        passes_.kept_frames.blend(pass, frame_.quad, targets_, options_);
    }

    const Frame& frame_;
    ViewPasses& passes_;
    ViewTargets& targets_;
    const SceneView& scene_;
    const DrawOptions& options_;
    float aspect_;
    SceneEncoding encoding_;

    bool post_ = false;
    bool depth_of_field_ = false;
    bool bloom_ = false;
    bool redraws_scene_ = false;  ///< The first screen batch draws from a copy of the scene.
    bool late_pass_ = false;
    bool late_geometry_ = false;  ///< The late pass needs the samples and the depth.
    bool draws_back_ = false;
    bool spin_mask_ = false;
    SDL_GPUTexture* main_target_ = nullptr;   ///< What the main pass ends up in.
    SDL_GPUTexture* scene_target_ = nullptr;  ///< The picture before the post pass.
};

}  // namespace

bool record_picture(const Frame& frame, ViewPasses& passes, const SceneView& scene, float aspect) {
    // Comes before the recorder, whose plan asks the kept frames whether they blend.
    passes.kept_frames.begin_frame(frame, passes.targets, scene.options);
    return PictureRecorder(frame, passes, scene, aspect).record();
}

}  // namespace trov::render
