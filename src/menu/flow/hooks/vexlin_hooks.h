#pragma once

#include <array>
#include <functional>
#include <string>
#include <vector>

#include "menu/flow/game_request.h"

namespace trov::menu::flow {

/// The Vexlin edition's rules as its menus reach them. Each installed slot answers a neutral value
/// (0, empty, false, -1, or 8 for `place`) while no career is open. Installed once during static
/// initialisation, then read from the main thread only.
struct VexlinHooks {
    struct Test {
        std::string code;
        std::string course;  ///< Of the test's event.
        std::string car;
        int medal = -1;  ///< -1 for none.
        /// Gold, silver and bronze targets as minutes, seconds and milliseconds.
        std::array<std::string, 3> times;
    };

    /// The pod race; all empty when the career or the category is missing.
    struct Pod {
        std::string code;
        std::string car_class;
        std::string image;  ///< Of the class's first car.
    };

    /// Each step is a movie's path, or empty for a demonstration race.
    std::function<std::vector<std::string>()> demo_steps;
    std::function<int(int category, const std::string& course)> open_car_count;
    std::function<std::string(int category)> class_key;
    std::function<std::vector<std::string>(const std::string& class_key, const std::string& course)>
        class_cars;
    std::function<bool(const std::string& course)> course_dirt;
    /// The best place at that level on that course, from 0; 8 for none.
    std::function<int(int level, const std::string& course)> place;
    std::function<std::vector<Test>()> tests;
    std::function<bool(const std::string& status)> status_reached;
    /// As "%d%%".
    std::function<std::string()> completion_text;
    std::function<int(int test)> medal;
    std::function<bool(int category, bool pro)> won;
    std::function<std::string(const std::string& key)> key_car_image;
    std::function<std::string(const std::string& status)> status_movie;
    std::function<Pod()> pod;
    /// Moved out; empty for none.
    std::function<std::string()> status_item;
    std::function<void(const std::string& key)> select_key_car;
    std::function<void(GameRequest&)> prepare_request;
};

void set_vexlin_hooks(VexlinHooks hooks);

/// Empty until installed.
VexlinHooks& vexlin_hooks();

}  // namespace trov::menu::flow
