#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "core/bytes/bytes.h"
#include "game/paints/car_colors.h"
#include "model/builder/shared_builds.h"
#include "race/scene/car/car_visuals_view.h"
#include "race/screen/cars/kept_models.h"
#include "race/screen/cars/opponent_builds.h"
#include "race/screen/cars/paint_draw.h"
#include "race/screen/cars/showroom_files.h"
#include "race/screen/world/car_models.h"
#include "race/screen/world/course_effects.h"
#include "render/draw/draw_item.h"
#include "sim/record/particles/sparks.h"

namespace trov {
class Vfs;
}

namespace trov::data {
class CarDatabase;
}

namespace trov::render {
class GpuContext;
class View3D;
}  // namespace trov::render

namespace trov::race {
struct CourseAhead;
class CourseScene;
class RaceField;
class RaceTrack;
class RaceVehicle;
struct ReplayBattle;
}  // namespace trov::race

namespace trov::test {
struct WorldStage;
}

namespace trov::race_screen {

struct OnlineSeats;

/// What photo mode poses for a sampled picture, and the models whose detail it raises while it
/// is open, lent by the world for the photo's frame.
struct PosedWorld {
    race::CourseScene* scene = nullptr;
    race::ClutAnimations* wet_road = nullptr;
    race::ClutAnimations* billboards = nullptr;
    race::CarVisual* player_visual = nullptr;
    std::span<const std::shared_ptr<race::CarVisual>> opponent_visuals;
};

/// A driver's own car as the player or player two drives it: its model file, its database label
/// and paint, and the wheels asked for (empty for its own, or its mod body's).
struct DriverCar {
    ByteSpan car_file;
    std::string model;
    std::string label;
    std::int32_t paint = 0;
    std::string wheel;
};

/// The files that build a driver's car model, on the wheels asked for, else on its mod body's.
/// Holds the wheel and showroom bytes that `files` points into.
struct DriverCarFiles {
    CarModelFiles files;
    std::string wheel;  ///< The wheels that the car stands on; empty for its own.
    std::shared_ptr<const Bytes> wheel_file;
    ShowroomFiles showroom;
};

/// Player two's car as a split-screen battle gives it.
struct SecondCar {
    std::string label;
    std::string model;
    std::string wheel;  ///< Empty for the car's own.
    std::int32_t paint = 1;
};

class CarLighting;
class CarPaints;
class Launch;
struct RaceSetup;

/// The folder of car files for the course's time of day, from its environment block.
std::string car_folder_of(ByteSpan course_file);

/// The cars one view draws. Each pointer may be null, which leaves that car out.
struct CarsToDraw {
    const race::WheelView* wheels = nullptr;  ///< Not null: its eye places the levels of detail.
    const sim::VehicleState* player = nullptr;
    const sim::VehicleSetup* player_setup = nullptr;
    const sim::VehicleState* second = nullptr;  ///< Player two, in its own model or the player's.
    const sim::VehicleSetup* second_setup = nullptr;
    const race::RaceField* field = nullptr;  ///< Its opponents.
    float fraction = 0;                      ///< Between the field's last two ticks.
    int hidden_opponent = -1;                ///< The opponent the camera sits in.
    int followed = 0;                        ///< The car the camera follows: 0, 1 or 2 + n.
    bool ghost = true;                       ///< Opponents that are ghosts are drawn.
    bool run_ghost = false;  ///< The field's recorded ghost is drawn, in the player's model.
    /// The data logger's recorded lap, drawn as the ghost where the field's gives none; null for
    /// none. It goes in the player's model and `ghost_setup`.
    const sim::VehicleState* logger_ghost = nullptr;
    const sim::VehicleSetup* ghost_setup = nullptr;
    std::uint64_t frame =
        0;  ///< The screen's update count, which the ghost's look alternates with.
    bool track_wheels = true;  ///< The wheels' screen points are saved, for their spin blur.
    CarLighting* lighting = nullptr;
    /// Where a pass of a sampled picture puts opponent n; null, or none answered, for between
    /// its last two ticks.
    const std::function<std::optional<sim::VehicleState>(int)>* opponent_state = nullptr;
};

/// Where the player's car lies in a view's draw list.
struct CarItems {
    std::size_t own_begin = 0;
    std::size_t own_end = 0;
};

/// What the race draws: the course scene and every car's model, and the files read while they
/// are built. The cars are declared after the scene and the shared builds, so they go first. Owned
/// by the race screen; main thread only; it goes before the GPU context.
class World {
public:
    World();
    ~World();

    /// A file read once while the race is built; null when the disc lacks it.
    std::shared_ptr<const Bytes> read_once(const Vfs& vfs, const std::string& path);
    /// The cars' files come from the folder of the course's time of day.
    void take_car_folder(ByteSpan course_file) { car_folder_ = car_folder_of(course_file); }
    /// How the cars are built: at full detail, and on the wheels the showroom shows.
    void take_car_detail(bool full_detail, bool showroom_wheels) {
        full_car_detail_ = full_detail;
        showroom_wheels_ = showroom_wheels;
    }
    bool full_car_detail() const { return full_car_detail_; }
    /// The cars cast no shadows: the view's settings have them off.
    void drop_car_shadows() { car_shadow_ = {}; }
    /// An online race's look of each opponent's car, owned by the online layer; null for none.
    void take_online_seats(const OnlineSeats* seats) { online_seats_ = seats; }

    /// A car's file in the cars' folder, else in the day folder.
    std::shared_ptr<const Bytes> read_car(const Vfs& vfs, const std::string& model);
    /// Drops the files read while building.
    void forget_files() { file_cache_.clear(); }

    /// Takes over the scene that the menus built ahead when `ahead` holds one, else builds it.
    /// Throws FormatError.
    void build_course(render::GpuContext& context, ByteSpan course_file, const std::string& name,
                      bool sheen, race::CourseAhead* ahead);
    /// The brake models of "race/brake.bin", which every car built later gets; none when the file
    /// is missing or damaged.
    void read_brake_parts(const Vfs& vfs);
    /// The player's car on the wheels named (empty: its own, or its mod body's). Throws what
    /// loading the car model throws.
    void build_player(render::GpuContext& context, const data::CarDatabase& database,
                      const Vfs& vfs, ByteSpan car_file, const std::string& model,
                      const std::string& label, int paint, const std::string& wheel);
    /// The opponents' models in field order, in the drawn `paints`. Cars of the same model, wheels
    /// and paint share one; models cached from the last field are reused while the custom paints
    /// and the texture pack are unchanged. A car whose file is missing, or whose model cannot be
    /// built, is drawn with none. Throws what reading a car's files throws.
    void build_opponents(render::GpuContext& context, const data::CarDatabase& database,
                         const Vfs& vfs, const race::RaceField& field,
                         const std::vector<std::int32_t>& paints);
    /// The field's cars: their paints drawn from `paints`, a demonstration's own car painted like
    /// an opponent and the opponents' models. Gives back the demonstration car's paint where it
    /// differs from the launch's, for the launch's plan. Throws what reading a car's files throws.
    [[nodiscard]] std::optional<std::int32_t> build_field_cars(render::GpuContext& context,
                                                               const Vfs& vfs, RaceSetup& setup,
                                                               const Launch& launch,
                                                               const race::RaceField& field,
                                                               CarPaints& paints);
    /// Player two's own model, unless the battle's car is the player's in the player's paint on
    /// its own wheels; true when one was built.
    bool build_second_car(render::GpuContext& context, const Vfs& vfs, const RaceSetup& setup,
                          const Launch& launch, const race::ReplayBattle& battle);
    /// Player two's model of a car in a paint, on loose wheels when `wheel` is given; the cached
    /// one of the last build when the same car comes back with the same paints and pack. None when
    /// the car has no model file. Throws what loading the car model throws.
    void build_second(render::GpuContext& context, const data::CarDatabase& database,
                      const Vfs& vfs, const SecondCar& car);
    /// The files of a driver's car, its mod body and wheels and its showroom's, read once a race.
    DriverCarFiles driver_car_files(const data::CarDatabase& database, const Vfs& vfs,
                                    const DriverCar& car);
    /// Where a model's sparks fly from, read once for the life of the world.
    std::vector<sim::exact::SparkPoint> car_spark_points(const Vfs& vfs, const std::string& model);
    /// Drops the cars and the course.
    void clear();

    /// The cars of one view, each at the state it is drawn at. Returns where the player's car
    /// lies among the items.
    CarItems add_cars(std::vector<render::DrawItem>& items, const CarsToDraw& cars) const;
    /// The course's effects, and the cars' shadows as its sun casts them. Call it before the cars
    /// are built. Throws as `CourseEffects::load` does.
    void load_effects(render::GpuContext& context, SDL_Renderer* renderer, const Vfs& vfs,
                      ByteSpan course_file, const std::string& name);
    /// The start of every run.
    /// Back to the start of a run: no smoke, sparks or knocked pylons, and the course's animations
    /// from `start_time`, the seconds left before the start signal.
    void reset_effects(const race::RaceTrack& track, float start_time);
    /// One race tick of `dt` seconds: the course's animations, the smoke, the pylons, the lamps'
    /// clock and the cars' looks, and the heat haze, which shimmers only over a run that is
    /// `watched`. True when a car touched a pylon.
    bool update(double dt, const race::RaceVehicle* player, const race::RaceField* field,
                const race::RaceTrack* track, bool watched);
    /// Sends the course's and the effects' animated pictures and parts to the GPU; once a frame,
    /// before the views are drawn.
    void upload_animations(render::GpuContext& context);
    /// The effects among the view's items.
    void add_effects(std::vector<render::DrawItem>& items, const EffectView& view,
                     const race::RaceField* field, float fraction);
    /// The cars of `cars` whose lamps glow over the view, and whose bodies hide glows behind
    /// them: the player's and player two's when drawn, and every opponent but the hidden one.
    /// `vehicle` is the player's. Valid until the next call.
    const std::vector<EffectCar>& glow_cars(const CarsToDraw& cars,
                                            const race::RaceVehicle* vehicle) const;
    /// The sun's glare, the glows of the course's and of `cars`' lamps, the heat haze and the
    /// vignette, as `layers` asks for them.
    void add_screen_passes(render::DrawOptions& options, const EffectView& view,
                           const CarsToDraw& cars, const race::RaceVehicle* vehicle,
                           const ScreenLayers& layers);

    /// The wet road's reflection of the scenery and of `cars` for this view, drawn in `target`'s
    /// offscreen slots and laid into `items` at `at`, between the course and the cars. Returns
    /// how many items it inserted; nothing on a dry course.
    std::size_t add_wet_road(std::vector<render::DrawItem>& items, std::size_t at,
                             render::View3D& target, const EffectView& view,
                             const render::DrawOptions& options, const CarsToDraw& cars,
                             const race::RaceVehicle* vehicle);

    /// The models' own animations, by `dt` seconds.
    void step_car_looks(const sim::VehicleState* player, const race::RaceField* field,
                        float dt) const;

    /// The course's scene; null before a course is built and after `clear`.
    const race::CourseScene* course_scene() const { return course_scene_.get(); }
    /// The course's sun, lamps, smoke, pylons, wet road, billboards and heat haze.
    const CourseEffects& effects() const { return effects_; }
    /// What photo mode poses for a picture it samples: the course's and the effects' animations,
    /// and the player's and the opponents' models for their detail. Each may be null.
    PosedWorld lend_to_photo();

    /// The player's model; null when none is built.
    const race::CarVisual* player_visual() const { return player_visual_.get(); }
    /// The wheels that the player's model wears in place of its car's own; empty for those.
    const std::string& player_wheel() const { return player_wheel_; }
    /// Player two's own model; null when player two drives the player's car in its paint.
    const race::CarVisual* second_visual() const { return second_visual_.get(); }
    /// The opponents' models in field order; a null one is drawn with none.
    race::CarVisualsView opponent_visuals() const {
        return race::CarVisualsView(opponent_visuals_);
    }

    /// A new field's cars are to be built: the last field's opponents go.
    void drop_opponent_models() { opponent_visuals_.clear(); }
    /// Player two's own model goes; true when it had one.
    bool drop_second_model();
    /// The opponent in `slot` left the race and is drawn no more; a slot out of range is none.
    void drop_opponent_model(int slot);
    /// The field's cars are built: what their builds read and shared goes.
    void end_field_build();
    /// No field could be built: the models kept for the next field's cars go too.
    void forget_kept_models();

private:
    friend struct trov::test::WorldStage;

    using KeptCars = race::KeptModels<race::CarVisual>;
    using ModelKey = KeptCars::Key;

    /// A demonstration's own car in the paint drawn for it, built again when that changed it;
    /// gives back the paint when it differs from the launch's.
    std::optional<std::int32_t> paint_demo_car(render::GpuContext& context, const Vfs& vfs,
                                               RaceSetup& setup, const Launch& launch,
                                               std::int32_t paint);
    /// Every car with a model, as the effects see it; the player's at `player` when given. Valid
    /// until the next call.
    const std::vector<EffectCar>& effect_cars(const sim::VehicleState* player,
                                              const race::RaceVehicle* vehicle,
                                              const race::RaceField* field, float fraction) const;

    /// The field's ghost car; false when the field has none to draw.
    bool add_run_ghost(std::vector<render::DrawItem>& items, const CarsToDraw& cars) const;
    void add_ghost(std::vector<render::DrawItem>& items, const sim::VehicleState& state,
                   const sim::VehicleSetup& setup, const CarsToDraw& cars) const;
    CarModelBase model_base(render::GpuContext& context, const data::CarDatabase& database);
    std::vector<OpponentCar> opponent_cars(const data::CarDatabase& database,
                                           const race::RaceField& field,
                                           const std::vector<std::int32_t>& paints) const;
    std::shared_ptr<race::CarVisual> build_second_model(render::GpuContext& context,
                                                        const data::CarDatabase& database,
                                                        const Vfs& vfs, const SecondCar& car);
    OpponentBuildBase opponent_build_base(render::GpuContext& context,
                                          const data::CarDatabase& database, const Vfs& vfs);

    std::unique_ptr<race::CourseScene> course_scene_;
    std::optional<BrakeParts> brake_parts_;
    zvm1::SharedBuilds shared_builds_;
    CourseEffects effects_;
    std::shared_ptr<race::CarVisual> player_visual_;
    std::string player_wheel_;
    /// Player two's car when it is not the player's car in the player's paint.
    std::shared_ptr<race::CarVisual> second_visual_;
    std::vector<std::shared_ptr<race::CarVisual>> opponent_visuals_;
    KeptCars kept_models_;
    KeptCars kept_player_models_;
    std::string car_folder_ = "cars/day/";
    bool full_car_detail_ = false;
    bool showroom_wheels_ = false;
    race::CarShadowParams car_shadow_;
    const OnlineSeats* online_seats_ = nullptr;
    std::map<std::string, std::shared_ptr<const Bytes>> file_cache_;
    std::map<std::string, std::vector<sim::exact::SparkPoint>> spark_point_cache_;
    /// The wheels' screen points of the last frame, by car: the player first.
    mutable std::vector<std::array<Vec2, 4>> wheel_tracks_;
    mutable std::array<Vec2, 4> second_wheel_track_{};
    mutable std::array<Vec2, 4> ghost_wheel_track_{};
    mutable std::vector<sim::VehicleState> opponent_states_;
    /// The cars of the last tick's effects and of the last view's glows, reused from call to call
    /// so that a race's ticks allocate nothing.
    mutable std::vector<EffectCar> effect_cars_;
    mutable std::vector<EffectCar> glow_cars_;
    std::vector<render::DrawItem> wet_mirror_items_;
    std::vector<render::DrawItem> wet_frame_items_;
    std::vector<race::WetRoad::Car> wet_reflected_;
};

}  // namespace trov::race_screen
