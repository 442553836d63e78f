#pragma once

// Livery templates: for each texture of a car that a livery may replace, a canvas to paint over
// (the texture as the car wears it, enlarged) and a guide of the same size that shows where the
// car's triangles fall on it, with a sample "livery.ini". Plain values; nothing here touches a
// file or keeps state, so any thread may make one.

#include <array>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "core/bytes/bytes.h"
#include "core/color/color.h"
#include "model/scene/texture.h"

namespace trov {
class Vfs;
namespace data {
class CarDatabase;
}  // namespace data
}  // namespace trov

namespace trov::race {

struct LiveryTemplate {
    /// RGBA, red in the low byte, row by row from the top.
    struct Picture {
        std::string name;  ///< With ".png".
        std::uint32_t width = 0;
        std::uint32_t height = 0;
        std::vector<std::uint32_t> pixels;
        bool body = false;  ///< The car's paint recolours it.
    };

    std::vector<Picture> canvases;  ///< Body pictures first.
    std::vector<Picture> guides;    ///< One for each canvas, in the same order.
    std::string ini;
};

/// The guides' fill by the side a triangle faces: left, right, top, underside, front, rear.
inline constexpr std::array<Color, 6> kGuideSide = {{
    {48, 128, 224, 96},
    {224, 128, 48, 96},
    {64, 192, 64, 96},
    {128, 128, 128, 96},
    {224, 64, 64, 96},
    {192, 64, 192, 96},
}};

/// The template of a car model file in one of its paints; `scale` (1 to 8) enlarges each canvas.
/// Nothing, with the reason in `error`, for a file it cannot use; a damaged file's text too.
std::optional<LiveryTemplate> make_livery_template(ByteSpan car_file, const std::string& label,
                                                   int paint, int scale,
                                                   std::string* error = nullptr);

/// The template of a mod car's glTF model files.
std::optional<LiveryTemplate> make_glb_livery_template(
    const std::vector<Bytes>& files, const std::string& label,
    const std::optional<std::array<float, 3>>& colour, int paint, int scale,
    std::string* error = nullptr);

/// The template of the car behind a paint key: a disc model, or "mod:" and a mod car's label.
std::optional<LiveryTemplate> make_livery_template(const Vfs& vfs,
                                                   const data::CarDatabase& database,
                                                   const std::string& key, int paint, int scale,
                                                   std::string* error = nullptr);

/// The textures of the car behind a paint key that a livery may replace, by texture key. Never
/// fails: what cannot be read is left out.
std::map<std::uint64_t, scene::Texture> livery_textures(const Vfs& vfs,
                                                        const data::CarDatabase* database,
                                                        const std::string& key, int paint);

}  // namespace trov::race
