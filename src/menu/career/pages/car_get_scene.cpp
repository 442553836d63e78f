/*
 * Turns the car-get presentation on screen into plain scene data. The current show supplies the
 * labels and paints, and its roulette the places, angles, opacities and camera, with the ee
 * helpers converting its stored floats for the host. The roulette is only read here, never
 * advanced.
 */
#include "menu/career/pages/car_get_scene.h"

#include <algorithm>
#include <cmath>

#include "core/ee/float.h"
#include "menu/career/career_menu_state.h"
#include "menu/files/career_page_names.h"

namespace trov::game {
namespace {

constexpr float kFloorDrop = -0.005f;
constexpr float kShortestUp = 0.01f;

Vec3 host_vector(const CarGetRoulette::Springs& springs) {
    return {ee::to_host(springs[0].position), ee::to_host(springs[1].position),
            ee::to_host(springs[2].position)};
}

/// The cars behind the one in front leave the scene once they have sunk out of sight.
bool slot_shown(const CarGetRoulette& roulette, std::size_t slot) {
    return !(ee::flush(roulette.sink) < -roulette.height_max) || roulette.highlighted[slot];
}

menu::models::CarGetScene::Car scene_car(const zv_menu::Show& show, std::size_t slot) {
    const CarGetRoulette& roulette = show.roulette;
    menu::models::CarGetScene::Car car;
    car.label = show.cars[slot];
    car.colour = slot < show.paints.size() ? show.paints[slot] : 0;
    float x = 0;
    float z = 0;
    roulette.place(static_cast<int>(slot), x, z);
    const bool front = roulette.highlighted[slot];
    car.position = {x, front ? 0.0f : ee::to_host(roulette.sink), z};
    car.yaw = ee::to_host(roulette.turn_angles[slot]);
    car.opacity = ee::to_host(roulette.glow[slot]);
    car.highlighted = front;
    return car;
}

}  // namespace

bool car_get_scene(menu::models::CarGetScene& scene) {
    scene = {};
    const zv_menu::MenuState& menus = zv_menu::menu_state();
    if (!menus.show || menus.show->page != menu::page::kCarGet || menus.show->cars.empty() ||
        menus.show->roulette.count < 1) {
        return false;
    }
    const zv_menu::Show& show = *menus.show;
    const CarGetRoulette& roulette = show.roulette;
    // The smallest of the three counts bounds the loop, so a slot stays in range for both labels
    // and highlight flags. Paints may be fewer; a car without one gets colour 0.
    const std::size_t slots = std::min(
        {static_cast<std::size_t>(roulette.count), show.cars.size(), roulette.highlighted.size()});
    for (std::size_t slot = 0; slot < slots; ++slot) {
        if (slot_shown(roulette, slot)) {
            scene.cars.push_back(scene_car(show, slot));
        }
    }
    scene.others_opacity = roulette.others_opacity();
    // The reveal becomes a flash only past the same sink limit that removes the cars behind.
    const bool sunk = ee::flush(roulette.sink) < -roulette.height_max;
    scene.flash = sunk ? ee::to_host(roulette.reveal) : 0.0f;
    scene.floor_half = ee::to_host(roulette.spacing_max) * 0.5f;
    scene.floor_drop = kFloorDrop;
    scene.eye = host_vector(roulette.springs_a);
    scene.target = host_vector(roulette.springs_b);
    // Up is the view direction turned by a quarter in the y-z plane, with x left out: dy 0 and dz
    // -5 give (0, 1, 0). The minimum length keeps the division finite when eye and target share y
    // and z.
    const float dy = scene.target.y - scene.eye.y;
    const float dz = scene.target.z - scene.eye.z;
    const float length = std::max(kShortestUp, std::sqrt(dy * dy + dz * dz));
    scene.up = {0, -dz / length, dy / length};
    return true;
}

}  // namespace trov::game
