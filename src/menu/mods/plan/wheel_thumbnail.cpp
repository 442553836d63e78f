/*
 * Makes a small square picture from the largest complete texture of a wheel model, averaging a box
 * of texels for each thumbnail pixel. `wheel_thumbnail` checks the wheel's reference, reads and
 * decodes the model, picks the texture and hands it to `shrink_to_thumbnail`; a step that finds
 * nothing ends in -1 and adds no image.
 */
#include "menu/mods/plan/wheel_thumbnail.h"

#include <algorithm>
#include <array>

#include "core/log/log.h"
#include "model/car/wheel/wheel_file.h"

namespace trov::game {
namespace {

// The first reference that is set wins, in the order menu, model, race; the result is empty when
// all three are.
const std::string& model_reference(const ModWheelDef& wheel) {
    if (!wheel.menu.empty()) {
        return wheel.menu;
    }
    return wheel.model.empty() ? wheel.race : wheel.model;
}

/// The texture of most texels whose pixels are all there; the first on a tie.
const scene::Texture* largest_texture(const scene::Model& model) {
    const scene::Texture* best = nullptr;
    std::uint64_t best_area = 0;
    for (const scene::Texture& texture : model.textures) {
        const std::uint64_t area = std::uint64_t{texture.width} * texture.height;
        // A texture with fewer pixels than its size claims is passed over, since `average_box`
        // indexes by width and height without a check.
        if (area == 0 || texture.texels.pixels().size() < area) {
            continue;
        }
        if (area > best_area) {
            best = &texture;
            best_area = area;
        }
    }
    return best;
}

// Scales in 64 bits and rounds down: for a side of 256, box 1 starts at 256 / 52 = 4 and box 2 at
// 512 / 52 = 9.
std::uint32_t box_start(std::uint32_t side, std::uint32_t i) {
    return static_cast<std::uint32_t>(std::uint64_t{side} * i / kWheelThumbnailSide);
}

// At least one texel wide, so that a side under 52 repeats texels instead of leaving empty boxes:
// with a side of 26, boxes 0 and 1 both cover texel 0. That also keeps the count in `average_box`
// above zero.
std::uint32_t box_end(std::uint32_t side, std::uint32_t i) {
    return std::max(box_start(side, i + 1), box_start(side, i) + 1);
}

std::uint32_t average_box(std::uint32_t width, const std::vector<std::uint32_t>& texels,
                          std::uint32_t x0, std::uint32_t x1, std::uint32_t y0, std::uint32_t y1) {
    std::array<std::uint64_t, 4> sums{};
    for (std::uint32_t y = y0; y < y1; ++y) {
        for (std::uint32_t x = x0; x < x1; ++x) {
            const std::uint32_t texel = texels[std::size_t{y} * width + x];
            for (int channel = 0; channel < 4; ++channel) {
                sums[channel] += texel >> (8 * channel) & 0xFF;
            }
        }
    }
    const std::uint64_t count = std::uint64_t{x1 - x0} * (y1 - y0);
    std::uint32_t result = 0;
    for (int channel = 0; channel < 4; ++channel) {
        // Integer division rounds each channel down: 10, 11, 10 and 12 give 43 / 4 = 10.
        result |= static_cast<std::uint32_t>(sums[channel] / count) << (8 * channel);
    }
    return result;
}

}  // namespace

menu::MenuImage shrink_to_thumbnail(std::uint32_t width, std::uint32_t height,
                                    const std::vector<std::uint32_t>& texels) {
    menu::MenuImage image{kWheelThumbnailSide, kWheelThumbnailSide, {}};
    image.pixels.reserve(std::size_t{kWheelThumbnailSide} * kWheelThumbnailSide);
    for (std::uint32_t y = 0; y < kWheelThumbnailSide; ++y) {
        for (std::uint32_t x = 0; x < kWheelThumbnailSide; ++x) {
            image.pixels.push_back(average_box(width, texels, box_start(width, x),
                                               box_end(width, x), box_start(height, y),
                                               box_end(height, y)));
        }
    }
    return image;
}

int wheel_thumbnail(const ReadFn& reader, menu::MenuScene& scene, const ModWheelDef& wheel) {
    if (disc_rim(model_reference(wheel)).empty()) {
        return -1;
    }
    const std::optional<Bytes> bytes = reader("menu/wheel/" + wheel.label);
    if (!bytes) {
        return -1;
    }
    scene::Model model;
    try {
        model = load_wheel_model(*bytes, {}, wheel.label);
    } catch (const std::exception& error) {
        log_message(LogLevel::warning, "mod wheels: %s: %s", wheel.label.c_str(), error.what());
        return -1;
    }
    const scene::Texture* texture = largest_texture(model);
    if (!texture) {
        return -1;
    }
    return scene.add_image(
        shrink_to_thumbnail(texture->width, texture->height, texture->texels.pixels()));
}

}  // namespace trov::game
