#pragma once

#include "data/database/car_database.h"
#include "menu/pages/menu_scene.h"

namespace trov::game {

/// The mod courses' icon, logo and map on the arcade's course page: copies of `pattern` at each
/// picture's own size in `hidden`.
void add_course_art(menu::MenuScene& scene, const menu::Element& pattern, menu::Layer& hidden,
                    const data::CarDatabase& db);

/// The mod courses' pictures and names in the "hidden" layers of the career's race pages. Each
/// icon is decoded once for the scene.
void add_career_courses(menu::MenuScene& scene, const data::CarDatabase& db);

}  // namespace trov::game
