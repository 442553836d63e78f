#pragma once

#include <string>
#include <vector>

#include <SDL3/SDL_rect.h>

#include "core/bytes/bytes.h"
#include "race/scene/air/heat_haze.h"
#include "race/scene/course/billboards.h"
#include "race/scene/light/car_lamp_glows.h"
#include "race/scene/light/lamp_glows.h"
#include "race/scene/light/point_lights.h"
#include "race/scene/light/sun_disc.h"
#include "race/scene/light/sun_glare.h"
#include "race/scene/particles/leaf_draw.h"
#include "race/scene/particles/spark_draw.h"
#include "race/scene/particles/tyre_smoke.h"
#include "race/scene/pylons/pylons.h"
#include "race/scene/wet/wet_road.h"
#include "render/draw/draw_options.h"
#include "render/draw/screen_batch.h"
#include "sim/view/vehicle_state.h"
#include "sim/view/vehicle_telemetry.h"

struct SDL_Renderer;

namespace trov {
class Vfs;
}

namespace trov::track {
class Track;
}

namespace trov::sim::exact {
class ExactRace;
}

namespace trov::race {
class CourseScene;
class Occluder;
class SceneryFade;
}  // namespace trov::race

namespace trov::race_screen {

/// A car's body as it hides the lamps behind it from the eye.
struct BlockingBody {
    const race::Occluder* occluder = nullptr;
    render::Mat4 to_car;  ///< From the world to the car's frame.
};

/// One car as the effects see it: where it is drawn, and what its tyres do.
struct EffectCar {
    const sim::VehicleState* state = nullptr;
    const sim::VehicleTelemetry* telemetry = nullptr;  ///< Null: no smoke.
    const race::CarLampSet* lamps = nullptr;
    const race::Occluder* occluder = nullptr;  ///< The body, which hides lamps behind it.
    render::Mat4 body;
    float brake = 0;
    float front = 0;  ///< How far the body reaches ahead of its centre, and behind it.
    float rear = 0;
    float half_width = 0;
};

/// Which view a draw list serves; the course shows some effects only in some of them.
enum class ItemsView : std::uint8_t {
    main_view = 0,
    split_view = 1,  ///< One player's view of a split screen.
    mirror_view = 2,
    split_mirror_view = 3,
};

inline bool is_mirror(ItemsView view) {
    return view == ItemsView::mirror_view || view == ItemsView::split_mirror_view;
}

/// Where one view stands, for the effects that face or are hidden from its camera.
struct EffectView {
    ItemsView kind = ItemsView::main_view;
    bool main = true;  ///< The single main view, which alone shows the sparks and leaves.
    int player = 0;
    Vec3 eye;
    render::Mat4 view;
    render::Mat4 projection;
    SDL_FRect rect{};
    float aspect = 1;
    float fov = 0.8f;
    race::SmokeView smoke;  ///< Which way the view looks for the tyre smoke, and how far.
};

/// Which screen layers one view lays over its picture, besides the sun's glare and the glows.
struct ScreenLayers {
    float sun_seen = 1;     ///< How much of the sun is in sight, 0 to 1.
    bool haze = false;      ///< The heat haze's lenses, when the course has any.
    bool vignette = false;  ///< The course's vignette, when it has one.
    bool debug = false;     ///< Logs the haze lenses now and then.
};

/// The course's effects around the scene: the sun, billboards, pylons, tyre smoke, sparks and
/// leaves, the wet road, the course lamps and the cars' lamps. Every one is optional: a course or
/// disc without its files simply goes without it. Main thread only; it goes before the context.
class CourseEffects {
public:
    /// Throws what a block of the course that cannot be read throws, and leaves the effects after
    /// it unloaded. `car_folder` is where the cars' models come from, for the log.
    void load(render::GpuContext& context, SDL_Renderer* renderer, const Vfs& vfs,
              ByteSpan course_file, const std::string& name, race::CourseScene* scene,
              const std::string& car_folder);
    /// The start of every run: no smoke, the pylons on their places.
    void reset(const track::Track* track);
    /// One race tick of `dt` seconds at race time `time`.
    /// True when a car touched a pylon.
    bool update(double dt, double time, const std::vector<EffectCar>& cars,
                const track::Track* track);

    /// The sun's disc, which goes among the sky's items; not in mirrors.
    void add_sun(std::vector<render::DrawItem>& items, const EffectView& view) const;
    /// The billboards and pylons, which go right after the course's own items. `fade` is the
    /// view's scenery fade, or null for everything.
    void add_course_items(std::vector<render::DrawItem>& items, const EffectView& view,
                          const race::SceneryFade* fade) const;
    /// The sparks, leaves and smoke, which go after the cars.
    void add_items(std::vector<render::DrawItem>& items, const EffectView& view,
                   const sim::exact::ExactRace* race, float fraction);
    /// The sun's glare and the glows over the scene, the heat haze in it and the vignette over
    /// the picture, placed in `options`. Player two's view and a split screen's views have the
    /// glare and the glows alone, and player two's no lamp glows. `cars` are those whose lamps
    /// glow and whose bodies hide glows.
    void add_screen_passes(render::DrawOptions& options, const EffectView& view,
                           const std::vector<EffectCar>& cars, const race::CourseScene* scene,
                           const ScreenLayers& layers);

    race::SunGlare sun;
    race::SunDisc sun_disc;
    race::Billboards billboards;
    race::Pylons pylons;
    race::TyreSmoke tyre_smoke;
    race::SparkDraw sparks;
    race::LeafDraw leaves;
    race::CoursePointLights point_lights;
    race::LampGlows lamp_glows;
    race::CarLampGlows car_lamp_glows;
    race::WetRoad wet_road;
    race::HeatHaze heat_haze;
    render::ScreenBatch glow_batch;
    render::ScreenBatch glow_batch_second;  ///< Player two's view's.
    render::ScreenBatch haze_batch;
    render::ScreenBatch vignette_batch;
    bool spark_view_set = false;
    int view_frame = 0;  ///< The main view's frames with screen layers, for the haze's log line.

private:
    /// Room in each screen batch for the most that its frames can add.
    void reserve_batches();
    void add_haze(render::DrawOptions& options, const EffectView& view, bool debug);

    void emit_smoke(const EffectCar& car, const track::Track* track);
    bool step_pylons(double dt, const std::vector<EffectCar>& cars, const track::Track& track);

    /// The cars as the pylons saw them in the last tick, reused so that a tick allocates nothing.
    std::vector<race::Pylons::Car> pylon_cars_;
    /// The last view's lit cars and haze lenses, reused so that a frame allocates nothing.
    std::vector<race::CarLampGlows::Car> lit_cars_;
    std::vector<race::HazeLens> haze_lenses_;
    std::vector<BlockingBody> blocking_bodies_;
};

}  // namespace trov::race_screen
