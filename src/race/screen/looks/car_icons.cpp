/*
 * Draws one parked car through a fixed camera, with grey surroundings and full lighting. Both
 * `prepare` and `draw` go through `lay_out_car`, which fills the shared `items_` list and returns
 * the camera that frames the car. `prepare` uses that list only to size each view's own lists,
 * while `draw` renders it at once. Chassis heights come from the car database and stay cached by
 * label; they decide where the camera stands.
 */
#include "race/screen/looks/car_icons.h"

#include "data/database/car_database.h"
#include "data/database/records.h"
#include "data/tables/table_id.h"
#include "race/camera/camera_rig.h"
#include "race/scene/car/car_visual.h"
#include "render/draw/draw_options.h"
#include "render/view3d.h"
#include "sim/view/vehicle_setup.h"
#include "sim/view/vehicle_state.h"

namespace trov::race_screen {
namespace {

/// The icons' picture is twice as wide as it is high.
constexpr float kIconAspect = 2.0f;
constexpr float kIconNear = 0.1f;
constexpr float kIconFar = 50;
constexpr float kIconGrey = 0.08f;

/// The car at rest at the origin, on its wheels.
sim::VehicleState standing_pose(const sim::VehicleSetup& setup) {
    sim::VehicleState pose;
    for (std::size_t i = 0; i < pose.wheels.size(); ++i) {
        const sim::VehicleSetup::Wheel& wheel = setup.wheels[i];
        // The contact point lies one radius below the hub: a hub at 0.30 with a radius of 0.28
        // touches at 0.02.
        pose.wheels[i].contact = {wheel.x, wheel.hub_y - wheel.radius, wheel.z};
        pose.wheels[i].susp = wheel.x_static;
        pose.wheels[i].grounded = true;
    }
    return pose;
}

render::DrawOptions icon_options(bool transparent) {
    render::DrawOptions options;
    options.clear_color = {0.2f, 0.2f, 0.42f, transparent ? 0.0f : 1.0f};
    options.sun_dir = {-0.4f, 0.8f, -0.5f};
    // Sky, horizon and ground share one grey, so reflections on the body show no horizon line.
    options.env_sky = {kIconGrey, kIconGrey, kIconGrey};
    options.env_horizon = options.env_sky;
    options.env_ground = options.env_sky;
    options.env_weight = 0.8f;
    options.full_lighting = true;
    return options;
}

/// The chassis a label drives on: a car's own, or a variant's (the opponents race variants of the
/// disc's cars), else its base car's.
std::optional<std::uint64_t> chassis_id(const data::CarDatabase& database,
                                        const std::string& label) {
    if (const data::Car* car = database.car(label)) {
        return data::part_id(car->parts, data::TableId::chassis);
    }
    // A label that names no car is tried as a variant. A variant's chassis id of zero counts as
    // having none, and the base car's is used instead.
    const data::CarVariant* variant = database.variant(label);
    if (!variant) {
        return std::nullopt;
    }
    if (const std::uint64_t own = data::part_id(variant->parts, data::TableId::chassis)) {
        return own;
    }
    if (const data::Car* base = database.car(variant->car)) {
        return data::part_id(base->parts, data::TableId::chassis);
    }
    return std::nullopt;
}

}  // namespace

CarIcons::CarIcons() = default;

CarIcons::~CarIcons() = default;

void CarIcons::prepare(render::GpuContext& context, const data::CarDatabase& database,
                       std::span<const Car> cars, std::size_t slots) {
    while (views_.size() < slots) {
        views_.push_back(std::make_unique<render::View3D>(context));
    }
    for (const Car& car : cars) {
        if (!car.visual || !car.setup) {
            continue;
        }
        // Zero stands for unknown here, and `lay_out_car` then falls back on the setup's height.
        const float height =
            car.label && !car.label->empty() ? chassis_height(database, *car.label) : 0;
        lay_out_car(*car.visual, *car.setup, height);
        // Any car may later appear in any slot, so every view takes room for every car.
        for (const std::unique_ptr<render::View3D>& view : views_) {
            view->take_room(items_);
        }
    }
}

race::IconCamera CarIcons::lay_out_car(const race::CarVisual& visual,
                                       const sim::VehicleSetup& setup, float height_mm) {
    // The setup's height is the body's in metres, as the chassis gives it in millimetres.
    const float height = height_mm > 0 ? height_mm : 1000 * setup.height;
    const race::IconCamera camera = race::car_icon_camera(height);
    items_.clear();
    const race::CarLook plain{.blur_rims = 0};
    visual.add_items(items_, standing_pose(setup), setup, camera.eye, plain);
    return camera;
}

void CarIcons::draw(render::GpuContext& context, SDL_Renderer* renderer,
                    const race::CarVisual& visual, const sim::VehicleSetup& setup,
                    const SDL_FRect& rect, std::size_t slot, bool transparent, float height_mm) {
    if (rect.w <= 1 || rect.h <= 1) {
        return;
    }
    // A slot beyond those prepared gets its view here, along with any missing slots below it.
    while (views_.size() <= slot) {
        views_.push_back(std::make_unique<render::View3D>(context));
    }
    // This must come before the view draws, since it replaces the contents of `items_` with this
    // car's.
    const race::IconCamera camera = lay_out_car(visual, setup, height_mm);
    const render::Mat4 view = render::look_at(camera.eye, camera.target, {0, 1, 0});
    const render::Mat4 projection =
        render::perspective(camera.fov, kIconAspect, kIconNear, kIconFar);
    views_[slot]->draw(renderer, rect, view, projection, camera.eye, items_,
                       icon_options(transparent));
}

float CarIcons::chassis_height(const data::CarDatabase& database, const std::string& label) {
    if (const auto known = heights_.find(label); known != heights_.end()) {
        return known->second;
    }
    float height = 0;
    if (const std::optional<std::uint64_t> id = chassis_id(database, label)) {
        if (const std::optional<data::Chassis> chassis = database.chassis(*id)) {
            height = chassis->height_mm;
        }
    }
    // A failed lookup is stored as 0 too, so an unknown label is not searched for again.
    heights_.emplace(label, height);
    return height;
}

void CarIcons::release() {
    // Only the views hold on to the context; the cached heights stay valid and are kept.
    views_.clear();
}

}  // namespace trov::race_screen
