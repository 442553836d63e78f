#pragma once

#include <string>
#include <utility>

#include "race/scene/light/sun_params.h"
#include "race/screen/world/course_effects.h"
#include "race/screen/world/world.h"

namespace trov::test {

/// Hands a test what a world builds from a course and its cars, so that it can set it as a loaded
/// course would.
struct WorldStage {
    /// The sun of a world that loaded no course, set as a course's environment block would set it.
    static race::SunParams& sun(race_screen::World& world) { return world.effects_.sun.params; }
    static race_screen::CourseEffects& effects(race_screen::World& world) { return world.effects_; }
    /// The wheels that the player's model was built on.
    static void wear_wheels(race_screen::World& world, std::string wheel) {
        world.player_wheel_ = std::move(wheel);
    }
};

}  // namespace trov::test
