#pragma once

#include <SDL3/SDL_rect.h>

#include <memory>

namespace trov {

class App;
class PickerArt;
struct PickerCar;

namespace data {
class CarDatabase;
}

/// The highlighted car of a list, turning slowly on the showroom floor with its mirror image,
/// inside a rectangle of a 2D screen. The model is loaded once the highlight has rested on a car
/// for a few frames; a new paint or wheel of the same car keeps the old one on screen meanwhile.
/// It draws only with the 3D renderer. Main thread only; it goes before the GPU context.
class CarTurntable {
public:
    CarTurntable();
    ~CarTurntable();
    CarTurntable(const CarTurntable&) = delete;
    CarTurntable& operator=(const CarTurntable&) = delete;

    /// Call once a rendered frame; true when the car was drawn, else the caller fills the
    /// rectangle itself.
    bool draw(App& app, const SDL_FRect& rect, const data::CarDatabase& database,
              const PickerCar& car, int paint, PickerArt& art);

private:
    struct State;
    std::unique_ptr<State> state_;
};

}  // namespace trov
