#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "core/maths/vec.h"

namespace trov::data {
class CarDatabase;
}

namespace trov::menu::models {

/// The car wash as the showroom sees it: each wash started counts up `wash`, and `released`
/// counts the spin steps its animation has let go so far.
struct CarWashSpin {
    int wash = 0;
    int released = 0;
};

/// The cars that the player has just won, set out on the page.
struct CarGetScene {
    struct Car {
        std::string label;
        int colour = 0;
        Vec3 position;
        float yaw = 0;  ///< Degrees.
        float opacity = 1;
        bool highlighted = false;  ///< The car being presented, drawn last and flashing.
    };

    std::vector<Car> cars;
    Vec3 eye;
    Vec3 target;
    Vec3 up{0, 1, 0};
    float floor_half = 0;  ///< Half the side of the square each car stands on.
    float floor_drop = 0;  ///< How far below the car that square lies.
    float others_opacity = 1;
    float flash = 0;
};

/// The car a career car widget shows.
struct WidgetCar {
    std::string label;
    int colour = 0;
    std::string wheel;  ///< Empty for the car's own wheels.
    /// How far the showroom's reflection and light fade: the car's dirt, 0 when clean.
    float fade_out = 0;
};

/// A garage car behind an arcade entry.
struct GarageCar {
    int colour = 0;
    std::string wheel;
};

/// What the menu models ask of the career. Each call is empty until the career installs it, and
/// an empty call answers as a career without a session: no prize, no car, no scene. Process-wide,
/// main thread only.
struct MenuCareer {
    /// The prize scene file that a presentation shows in a widget, empty for none; `show`
    /// changes when a new presentation starts, `fade` is its fade-in (0 to 1).
    std::function<std::string(const std::string& context, int& show, float& fade)>
        presentation_model;
    std::function<bool(CarGetScene& scene)> car_get_scene;
    std::function<CarWashSpin()> car_wash_spin;
    /// The car of a car widget on the career's pages, or of the Vexlin car get.
    std::function<bool(const std::string& context, const std::string& element_class,
                       WidgetCar& car)>
        car_for_widget;
    /// The car label of an arcade entry; empty for none.
    std::function<std::string(const std::string& spec)> arcade_entry_car;
    std::function<std::optional<GarageCar>(const std::string& spec)> arcade_garage_car;
    /// The running career session's car database; null without a session.
    std::function<const data::CarDatabase*()> car_database;
    /// The model file of a car label in the session's career data; empty when it has none.
    std::function<std::string(const std::string& label)> model_file;
};

MenuCareer& menu_career();

}  // namespace trov::menu::models
