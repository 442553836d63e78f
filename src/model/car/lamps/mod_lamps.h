#pragma once

// The [lamps] section of a mod car. It is written in the frame of a glTF body: standing on the
// ground and facing +z, which is the car's frame turned round and raised by `height`.

#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "model/car/lamps/car_lamps.h"

namespace trov::race {

/// One lamp as written. Here `faces` is the way it shines.
struct LampSpec {
    Vec3 point;
    std::optional<Vec3> faces{};
    std::optional<Vec3> across{};
    std::optional<Vec3> test{};
    std::optional<Vec3> color{};
    std::optional<Vec2> scale{};
    std::optional<std::int32_t> power{};
    std::optional<bool> fade{};
    std::optional<bool> spoiler{};
    std::optional<std::pair<std::int32_t, float>> flash{};  ///< The pattern and its value.
};

struct ModLamps {
    /// An absent list keeps the donor's lamps, and an empty one removes them.
    std::array<std::optional<std::vector<LampSpec>>, kLampLists> lamps;
    std::array<std::optional<Vec2>, kLampLists> scales;
};

/// Stores one key. Returns 1 when it did, 0 for a key that is not a lamp key, and -1 for a bad
/// value, which is then described in `error` if that is given.
int parse_lamps_key(ModLamps& lamps, std::string_view key, std::string_view value,
                    std::string* error);

/// Completes each lamp from the nearest one of the donor. One that cannot be completed is left out,
/// with a line in `warnings` if that is given.
LampDefs resolve_lamps(const ModLamps& mod, const LampDefs& body, float height,
                       std::vector<std::string>* warnings);

/// The whole section, with every lamp spelt out.
std::string format_lamps(const LampDefs& defs, float height);

/// No coordinate in the text is larger.
constexpr float kLampCoordinateLimit = 20;

}  // namespace trov::race
