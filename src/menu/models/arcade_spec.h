#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace trov::menu::models {

/// What an arcade car widget's context asks for: "ar/<page>:<entry>" followed by optional
/// "%side", "@frame" and "#colour".
struct ArcadeSpec {
    std::string spec;  ///< The entry, with the numbers cut off.
    int side = -1;     ///< 0 or 1 on the two-player page.
    int frame = -1;    ///< Frames since the entry changed; -1 follows the clock.
    int colour = 0;
};

/// None unless the context begins with "ar/" and holds a ':'.
std::optional<ArcadeSpec> parse_arcade_spec(std::string_view context);

}  // namespace trov::menu::models
