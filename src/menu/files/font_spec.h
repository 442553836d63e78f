#pragma once

#include <string>
#include <string_view>

namespace trov::menu {

/// The font that a layout's text asks for. It is written "name_24#2*150,120" (size, number, and
/// the two scales in percent, each optional) or "name|h24".
struct FontSpec {
    std::string name;
    int number = 0;
    float size = 16;
    float scale_x = 1;
    float scale_y = 1;

    /// Never fails: what cannot be read keeps its default.
    static FontSpec parse(std::string_view text);
};

}  // namespace trov::menu
