#pragma once

#include <array>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "course/visibility.h"
#include "model/animation/animated_nodes.h"
#include "race/scene/common/occluder.h"
#include "race/scene/course/clut_animations.h"
#include "race/scene/course/scenery_fade.h"
#include "render/draw/draw_item.h"
#include "render/draw/gpu_model.h"

namespace trov::race {

/// A course as the race view draws it. It may be constructed on a thread that defers its uploads;
/// everything else, destruction included, happens on the main thread before the context goes.
class CourseScene {
public:
    /// The moving nodes of one model, drawn with that model's textures.
    struct Moving {
        std::vector<zvm1::AnimatedNodes> nodes;
        std::unique_ptr<render::GpuModel> model;
        scene::MeshList frame_meshes;  ///< The last upload's, reused for their room.
        zvm1::RunRoom room;

        std::vector<scene::Mesh> meshes() const;
        /// Runs the nodes again into `frame_meshes`.
        std::span<const scene::Mesh> refill();
    };

    /// A moment of every animation.
    struct AnimationState {
        std::vector<ClutPlayer> clut_players;
        std::vector<zvm1::AnimatedNodes::State> nodes;
    };

    /// `use_dest_alpha` keeps the scenery's passes that work through the frame's alpha. Throws
    /// FormatError.
    CourseScene(render::GpuContext& context, ByteSpan file, const std::string& name,
                bool use_dest_alpha);

    /// `t` is the time left until the start signal.
    void restart_animations(float t);
    void animate(float dt);
    AnimationState animation_state() const;
    void set_animation_state(const AnimationState& state);
    /// Once a frame, before the items are collected.
    void upload_animations();
    /// As above, with the changed pictures queued on `uploader`, which the caller submits.
    void upload_animations(render::Uploader& uploader);

    /// `view` is a `course::SceneryView`; 2 and 3 are the mirrors. Without a `fade` the view's
    /// visibility list applies as it is. The items point into this scene and into the fade.
    void add_items(std::vector<render::DrawItem>& items, Vec3 eye, int view,
                   const SceneryFade* fade) const;
    /// False when the course has no models for the environment cube.
    bool add_env_items(std::vector<render::DrawItem>& items, Vec3 eye,
                       const render::Mat4& orientation) const;

    bool dest_alpha;
    Occluder occluder;
    /// Each is null when the course lacks it.
    std::unique_ptr<render::GpuModel> scenery;
    std::unique_ptr<render::GpuModel> course_line;
    std::unique_ptr<render::GpuModel> backdrop;
    std::unique_ptr<render::GpuModel> sky;
    std::unique_ptr<render::GpuModel> sky2;  ///< The mirrors' sky.
    std::unique_ptr<render::GpuModel> env;   ///< These two are the environment cube's.
    std::unique_ptr<render::GpuModel> env_sky;
    ClutAnimations animations;
    Moving scenery_moving;
    Moving backdrop_moving;
    bool geometry_dirty = true;  ///< The moving nodes have changed since they were uploaded.

    std::size_t scenery_meshes = 0;
    std::size_t scenery_triangles = 0;
    std::size_t scenery_textures = 0;
    Vec3 horizon_color{0.62f, 0.70f, 0.80f};
    Vec3 sky_color{0.35f, 0.55f, 0.85f};
    Vec3 ground_color{0.18f, 0.17f, 0.16f};

    std::array<course::Visibility, 4> visibility;  ///< By view.
    course::Visibility env_visibility;
    std::optional<render::ItemLights> lights;  ///< The owner sets them.

private:
    struct Source;

    /// Sends the moving parts' geometry after the ticks moved them.
    void upload_moving();
    void build_scenery(const Source& source);
    void build_course_line(const Source& source);
    void build_backdrop(const Source& source);
    void build_skies(const Source& source);
    void build_environment(const Source& source);
    void read_visibility(ByteSpan file);
    static void set_moving(Moving& moving, render::GpuContext& context,
                           const render::GpuModel* source, std::vector<zvm1::AnimatedNodes> nodes);

    const render::ItemLights* item_lights() const { return lights ? &*lights : nullptr; }
    void add_backdrop(std::vector<render::DrawItem>& items) const;
    void add_scenery(std::vector<render::DrawItem>& items, const std::vector<std::uint16_t>* groups,
                     const SceneryFade* fade) const;
};

}  // namespace trov::race
