#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace trov::texture_pack {
class Pack;
}

namespace trov::race {

/// A colour or a livery that a mod or another player adds to a car. Copies share the pictures.
struct CustomPaint {
    std::string name{};
    std::string author{};
    std::string model{};      ///< The paint key.
    std::uint32_t color = 0;  ///< 0x00BBGGRR
    bool has_color = true;
    std::int32_t finish = -1;  ///< The car's own paint that it is drawn like; -1 until chosen.
    std::shared_ptr<const texture_pack::Pack> textures{};
    std::string livery_id{};  ///< "<mod>/<folder>" for a livery.
    std::string mod{};
    std::string file{};
    std::string received_from{};  ///< The driver whose car brought it.
};

/// "#RRGGBB", with or without the '#'.
std::optional<std::uint32_t> parse_rgb(std::string_view text);
std::string rgb_text(std::uint32_t color);

/// Reads the [livery] section of an ini text. The first fault is described in `error`, if given.
std::optional<CustomPaint> parse_custom_paint(std::string_view text, std::string* error = nullptr);

/// The first of the nearest; 0 for an empty list.
std::int32_t nearest_paint(const std::vector<std::uint32_t>& paints, std::uint32_t color);

}  // namespace trov::race
