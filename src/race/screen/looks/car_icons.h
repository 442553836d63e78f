#pragma once

#include <map>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include <SDL3/SDL_rect.h>

#include "render/draw/draw_item.h"

struct SDL_Renderer;

namespace trov::data {
class CarDatabase;
}

namespace trov::render {
class GpuContext;
class View3D;
}  // namespace trov::render

namespace trov::sim {
struct VehicleSetup;
}

namespace trov::race {
class CarVisual;
struct IconCamera;
}  // namespace trov::race

namespace trov::race_screen {

/// Small pictures of one car each, standing still, for the result panels and the HUD's event
/// messages. Each slot has a view of its own, so several icons of one frame do not share their
/// targets. Main thread only; it goes before the context.
class CarIcons {
public:
    /// A car that an icon may show.
    struct Car {
        const race::CarVisual* visual = nullptr;
        const sim::VehicleSetup* setup = nullptr;
        const std::string* label = nullptr;  ///< For its chassis height; null or empty for none.
    };

    CarIcons();
    ~CarIcons();

    /// As a race is built: makes the views of the first `slots` slots with the room that any of
    /// `cars` takes in their lists, and decodes the cars' chassis heights, so that the icons drawn
    /// first at the finish take no new room. What a view draws into is made by its first draw.
    void prepare(render::GpuContext& context, const data::CarDatabase& database,
                 std::span<const Car> cars, std::size_t slots);

    /// Draws the car into `rect`; nothing for a rectangle of a pixel or less. `height_mm` is the
    /// chassis height, 0 or less when unknown (the setup's height is used then).
    void draw(render::GpuContext& context, SDL_Renderer* renderer, const race::CarVisual& visual,
              const sim::VehicleSetup& setup, const SDL_FRect& rect, std::size_t slot,
              bool transparent, float height_mm);
    /// The chassis height of a car or a car variant in millimetres, decoded once per label; 0 when
    /// unknown.
    float chassis_height(const data::CarDatabase& database, const std::string& label);
    void release();

private:
    /// The car standing for its icon, in `items_`, and the camera that shows it.
    race::IconCamera lay_out_car(const race::CarVisual& visual, const sim::VehicleSetup& setup,
                                 float height_mm);

    std::vector<std::unique_ptr<render::View3D>> views_;
    std::map<std::string, float> heights_;
    std::vector<render::DrawItem> items_;
};

}  // namespace trov::race_screen
