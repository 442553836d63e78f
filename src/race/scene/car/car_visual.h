#pragma once

#include <array>
#include <map>
#include <memory>
#include <vector>

#include "model/animation/morph_draws.h"
#include "model/car/body_mod.h"
#include "model/car/car_model.h"
#include "model/car/lamps/car_lamps.h"
#include "model/car/wheel/brake_parts.h"
#include "model/texture/clut_textures.h"
#include "race/camera/car_camera_mounts.h"
#include "race/camera/hood_camera_profile.h"
#include "race/scene/car/driver_seat.h"
#include "race/scene/car/wheel_env.h"
#include "race/scene/common/occluder.h"
#include "render/draw/draw_item.h"
#include "render/draw/gpu_model.h"

// One car model ready to draw: the body at its levels of detail, the body variants the game
// switches while racing, four wheels with tyres, bands, brakes and their spin-blur masks, the
// shadows, the lamps and the camera points. One visual serves every car of one model and paint;
// what differs between those cars lives in each car's own look.

namespace trov::sim {
struct VehicleSetup;
struct VehicleState;
struct WheelState;
}  // namespace trov::sim

namespace trov::zvm1 {
class BuildCache;
class SharedBuilds;
}  // namespace trov::zvm1

namespace trov::race {

class PartModels;

struct CarBuild {
    zvm1::SharedBuilds* builds = nullptr;  ///< Null: the build makes its own.
    bool find_seat = false;                ///< Look for the driver's side of the body.
};

struct CarShadowParams {
    std::uint8_t enabled = 0;
    Vec3 colour;
    float strength = 0.5f;     ///< Of the two flat shadows.
    float sun_strength = 1;    ///< Of the shadow cast away from the sun.
    Vec3 offset;               ///< Where the sun pushes that shadow.
    float node5_strength = 0;  ///< 0 or less: no third shadow.
};

/// What the race view's frame adds for the wheels' blur.
struct WheelView {
    render::Mat4 view;
    render::Mat4 projection;
    Vec3 eye;
    bool spin_blur = false;
    WheelEnv env;
};

/// How one car is drawn through a visual this frame. The pointers are not owned.
struct CarLook {
    float ambient_scale = 1;
    float diffuse_scale = 1;
    float specular_scale = 1;
    float reflection_scale = 1;
    float shadow_strength = 1;
    float emission_scale = 0;
    std::uint8_t second_body = 0;
    std::int32_t variant = 0;
    std::int32_t car_index = 0;  ///< 0 and 1 the players, 2 + n opponent n.
    const render::ItemLights* lights = nullptr;
    std::int32_t shadow_light_count = 0;
    std::array<Vec3, 4> shadow_dirs{};
    std::array<float, 4> shadow_alphas{};
    const WheelView* wheel_view = nullptr;
    std::array<Vec2, 4>* wheel_track = nullptr;  ///< The wheels' screen points last frame.
    std::uint8_t followed = 0;
    std::uint8_t blur_rims = 1;
};

/// How one wheel is drawn this frame.
struct WheelLook {
    bool brake_visible = false;
    float glow = 0;
    bool tread_blur = false;
    std::array<float, 3> tread_shifts{};
    std::uint8_t rim_mode = 0;  ///< 0 plain, 1 blurred by angles, 2 the spinning picture.
    std::array<float, 4> rim_angles{};
    float blur_turn = 0;
    bool inner_face = false;
};

/// The values that select and blend the body's variants of a car in this state.
zvm1::CarCallback car_callback_values(const sim::VehicleState& state,
                                      const sim::VehicleSetup& setup);
render::Mat4 car_matrix(const sim::VehicleState& state);
int car_lod(float distance, int count, bool full);
/// The first two camera points of a car file. False leaves both alone.
bool car_camera_points(ByteSpan car_file, Vec3& in_car, Vec3& chase);

/// Neither copyable nor movable. Built on the main thread or on a loader thread that defers its
/// uploads; everything else happens on the main thread, before the context goes.
class CarVisual {
public:
    struct MorphClut {
        std::int32_t base = 0;
        ClutTextures textures;
        std::vector<std::int32_t> texture_of;  ///< Per record, its texture in the morph model.
    };

    /// The look of one car drawn through the visual.
    struct Morph {
        std::unique_ptr<render::GpuModel> model;
        zvm1::CarCallback last_values{};
        bool values_valid = false;
        std::vector<MorphClut> cluts;
        std::int32_t last_state = -1;
    };

    struct Sources {
        ByteSpan car_file;
        WheelSpec wheel_spec;
        std::int32_t paint = 0;
        ByteSpan wheel_file;  ///< Empty: the car file's own wheel.
        CarBodyMod body_mod;
        ByteSpan counterpart_file;
        ByteSpan counterpart_wheel;
        LazyBytes stand_in_reader;
        LazyBytes counterpart_tyre_reader;
    };

    /// Throws what loading the car model throws.
    CarVisual(render::GpuContext& gpu, const Sources& sources, const std::string& name,
              const CarBuild& build);
    CarVisual(const CarVisual&) = delete;
    CarVisual& operator=(const CarVisual&) = delete;

    void set_brake_parts(const BrakeParts& parts);
    void set_shadow(const CarShadowParams& params);
    void reset_looks() { morphs_.clear(); }

    /// Shadows, body, body variants and wheels, at the level of detail of the distance from `eye`.
    void add_items(std::vector<render::DrawItem>& items, const sim::VehicleState& state,
                   const sim::VehicleSetup& setup, Vec3 eye, const CarLook& look) const;
    /// `pre` goes before every matrix: the identity, or the road's mirror.
    void add_body_items(std::vector<render::DrawItem>& items, const sim::VehicleState& state,
                        const sim::VehicleSetup& setup, const CarLook& look,
                        const render::Mat4& pre, int lod, bool wheel_effects) const;
    /// The car mirrored in the road under it; nothing on ground steeper than a normal of 0.3.
    void add_mirror_items(std::vector<render::DrawItem>& items, const sim::VehicleState& state,
                          const sim::VehicleSetup& setup, Vec3 eye, const CarLook& look) const;
    static bool road_mirror(const sim::VehicleState& state, render::Mat4& out);
    render::Mat4 body_matrix(const sim::VehicleState& state, const sim::VehicleSetup& setup) const;
    WheelLook wheel_look(int wheel, const render::Mat4& spinning, const render::Mat4& steered,
                         const sim::WheelState& state, const CarLook& look) const;
    /// Steps that car's palette animations by `dt` seconds.
    void step_look(std::int32_t car_index, const sim::VehicleState& state, float dt) const;
    Morph& morph_of(std::int32_t car_index, std::int32_t variant) const;

    const std::vector<CarMount>& mounts() const { return mounts_; }
    const HoodCameraProfile& hood_profile() const { return hood_profile_; }
    const DriverSeat& driver_seat() const { return driver_seat_; }
    const CarLampSet& lamps() const { return lamps_; }
    const Occluder& occluder() const { return occluder_; }
    const std::array<Vec3, 4>& wheel_centres() const { return wheel_centres_; }
    bool shadow_ready() const { return shadow_ready_; }
    int lod_count() const { return lod_count_; }
    bool has_morphs() const { return !morph_draws_.empty(); }

    bool full_detail = false;  ///< Level of detail 0 at every distance.

private:
    using Parts = std::array<std::shared_ptr<render::GpuModel>, 4>;
    struct Pictures;

    void build_morph_model(const scene::Model& model, const std::vector<zvm1::ClutSet>& sets,
                           const std::string& name);
    void read_lamps(ByteSpan car_file, const CarBodyMod& body_mod, const std::string& name);
    Pictures read_wheel_details(const Sources& sources, zvm1::BuildCache& cache,
                                const std::string& name);
    void build_wheels(const scene::Model& model, const scene::Model* own_wheels,
                      const Sources& sources, const Pictures& pictures, PartModels& parts);
    void add_shadows(std::vector<render::DrawItem>& items, const sim::VehicleState& state, Vec3 eye,
                     const CarLook& look, int lod) const;
    void add_morph(std::vector<render::DrawItem>& items, const sim::VehicleState& state,
                   const sim::VehicleSetup& setup, const CarLook& look,
                   const render::DrawItem& body) const;
    void add_wheel(std::vector<render::DrawItem>& items, int wheel, const sim::VehicleState& state,
                   const sim::VehicleSetup& setup, const CarLook& look, const render::Mat4& car,
                   int lod, bool wheel_effects) const;
    /// The tyre of a wheel, with its tread blurred as the wheel's look asks.
    render::DrawItem tyre_item(int wheel, const render::Mat4& spinning, int lod,
                               const CarLook& look, const WheelLook& seen) const;
    /// The rim of a wheel: its spinning texture or its blur, as the look asks, where it is not the
    /// race model's own, which only turns its blur.
    render::DrawItem rim_item(int wheel, const render::Mat4& spinning, int lod, const CarLook& look,
                              const WheelLook& seen, bool race_file) const;

    render::GpuContext& gpu_;
    std::unique_ptr<render::GpuModel> body_gpu_;
    std::unique_ptr<render::GpuModel> second_body_gpu_;
    std::vector<zvm1::MorphDraws> morph_draws_;
    scene::Model morph_model_;
    std::vector<MorphClut> morph_cluts_;
    mutable std::map<std::pair<std::int32_t, std::int32_t>, Morph> morphs_;
    // The room each frame's morph is made in, reused so that the frames allocate nothing.
    mutable scene::MeshList morph_meshes_;
    mutable std::vector<render::GpuModel::TextureUpdate> morph_updates_;
    CarLampSet lamps_;
    Occluder occluder_;
    HoodCameraProfile hood_profile_;
    DriverSeat driver_seat_;
    std::vector<CarMount> mounts_;
    Parts tyres_, wheels_, bands_, brakes_, brake_glows_, brakes_behind_rim_,
        brake_glows_behind_rim_;
    std::array<scene::Model, 4> wheel_bodies_;
    std::array<scene::Model, 4> own_wheels_;
    std::array<Vec3, 4> wheel_centres_{};
    std::array<BrakeRecord, 2> brake_records_{};
    std::array<float, 2> tyre_widths_{};
    std::array<float, 2> wheel_reach_{};
    std::uint32_t tread_flags_ = 0;
    std::uint32_t tread_repeats_ = 1;
    float brake_shininess_ = 8;
    std::int32_t rim_blur_width_ = 0;
    std::int32_t spin_texture_ = -1;
    bool has_counterpart_file_ = false;
    std::array<RimDisc, 4> rim_discs_{};
    std::array<std::pair<std::unique_ptr<render::GpuModel>, std::unique_ptr<render::GpuModel>>, 4>
        spin_masks_;
    std::array<std::unique_ptr<render::GpuModel>, 3> shadow_gpu_;
    std::array<scene::Model, 3> shadow_models_;
    CarShadowParams shadow_;
    bool shadow_ready_ = false;
    int lod_count_ = 1;
};

}  // namespace trov::race
