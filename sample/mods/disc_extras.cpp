// Small files of the sample disc that the disc tool's survey reads: a loose trackside model and
// the pictures that stand for the demo runs.

#include <cmath>

#include "sample/disc/content.h"
#include "sample/kit/model.h"
#include "sample/kit/picture.h"
#include "sample/kit/texture_set.h"

namespace trov::sample {
namespace {

constexpr std::uint32_t kOrange = 0xFF1C70F0;
constexpr std::uint32_t kWhite = 0xFFF0F0F0;
constexpr std::uint32_t kNight = 0xFF3A2418;

/// A traffic cone: a striped lathe on a square foot.
Bytes cone_model() {
    Model model;
    const Shape body = lathe({{0.16f, 0.02f}, {0.03f, 0.7f}, {0.0f, 0.72f}}, 12);
    const Shape foot = box({-0.2f, 0.0f, -0.2f}, {0.2f, 0.02f, 0.2f});
    model.add_plain_node({Piece{body + foot}});
    return model.write();
}

/// A picture of a demo run: a dusk sky over a road that bends away.
Bytes thumbnail(float bend) {
    const Picture picture = Picture::paint(64, 32, [&](Vec2 uv) {
        const float road = std::abs(uv.x - 0.5f - bend * (1 - uv.y) * (1 - uv.y));
        if (uv.y > 0.55f && road < 0.05f + 0.3f * (uv.y - 0.55f)) {
            return road < 0.01f ? kWhite : 0xFF404040u;
        }
        return uv.y > 0.55f ? 0xFF2E6B3Au : uv.y > 0.45f ? kOrange : kNight;
    });
    return texture_set_of({picture});
}

const Registration kExtras("survey_extras", [](DiscContent& disc) {
    disc.add_file("race/cone.mdl", cone_model());
    disc.add_file("demo/thumbnail/AT010001", thumbnail(0.3f));
    disc.add_file("demo/thumbnail/L0B0001", thumbnail(-0.25f));
});

}  // namespace
}  // namespace trov::sample
