#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace trov::data {

/// The host paths of the files with which one mod adds to the car database.
struct ModFiles {
    std::string id;
    std::vector<std::string> makers;
    std::vector<std::string> courses;
    std::vector<std::string> cars;
    std::vector<std::string> events;
};

/// Sorts the lines of "mods/.cars" by mod, in order of first appearance, and by the folder that
/// each file lies in.
std::vector<ModFiles> parse_mod_list(std::string_view text);

}  // namespace trov::data
