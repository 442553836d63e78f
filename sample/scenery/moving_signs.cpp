#include "sample/scenery/moving_signs.h"

#include <cmath>
#include <functional>

#include "core/maths/numeric.h"
#include "model/mesh/ops.h"
#include "model/texture/gs_registers.h"
#include "sample/kit/texture_set.h"
#include "sample/scenery/night_light.h"
#include "sample/scenery/road_frame.h"
#include "sample/scenery/scenery.h"

namespace trov::sample {
namespace {

/// Where the signs' pictures stand in their set.
enum SignTexture : int {
    kFlag,
    kLogoAdvert,
    kSunriseAdvert,
    kMeadowAdvert,
};

using Painter = std::function<std::uint32_t(Vec2 uv)>;

/// Two bands that fade along the fly, and a white disc near the pole: more colours than 16.
std::uint32_t flag_colour(Vec2 uv) {
    const Vec2 from_disc{(uv.x - 0.3f) * 2, uv.y - 0.5f};
    if (length(from_disc) < 0.3f) {
        return rgb(0xf4f4f0);
    }
    return uv.y < 0.5f ? mix_colours(rgb(0xd02030), rgb(0xf0a020), uv.x)
                       : mix_colours(rgb(0x1c3a8c), rgb(0x20b0d0), uv.x);
}

/// A ring and a bar on blue: a few flat colours.
std::uint32_t logo_colour(Vec2 uv) {
    const float ring = length(Vec2{(uv.x - 0.25f) * 2, uv.y - 0.5f});
    if (std::abs(ring - 0.3f) < 0.08f) {
        return rgb(0xf0c020);
    }
    const bool bar = uv.x > 0.5f && uv.x < 0.92f && std::abs(uv.y - 0.5f) < 0.1f;
    return bar ? rgb(0xffffff) : rgb(0x1c3a8c);
}

/// A sun low over the sea, in smooth gradients.
std::uint32_t sunrise_colour(Vec2 uv) {
    if (length(Vec2{(uv.x - 0.5f) * 2, uv.y - 0.55f}) < 0.22f) {
        return rgb(0xfff0a0);
    }
    return uv.y < 0.6f ? mix_colours(rgb(0xff8040), rgb(0x6040a0), 1 - uv.y / 0.6f)
                       : mix_colours(rgb(0x205080), rgb(0x102040), (uv.y - 0.6f) / 0.4f);
}

/// Hills of grass under a pale sky, with noise in the grass.
std::uint32_t meadow_colour(Vec2 uv) {
    const float hill = 0.55f + 0.1f * std::sin(uv.x * 2 * kPi);
    if (uv.y < hill) {
        return mix_colours(rgb(0xa0c8f0), rgb(0xe0f0ff), uv.y / hill);
    }
    return shade(rgb(0x4a8a30), 0.8f + 0.4f * tiling_noise(uv, 8, 2, 21));
}

/// The signs' set, with pictures of `columns` by half that.
Bytes sign_textures(std::uint32_t columns) {
    const auto picture = [&](const Painter& painter) {
        return Picture::paint(columns, columns / 2, painter);
    };
    TextureSet set;
    set.add(picture(flag_colour), {.psm = kPsmT8});
    set.add(picture(logo_colour), {.psm = kPsmT4});
    set.add(picture(sunrise_colour), {.psm = kPsmT8});
    set.add(picture(meadow_colour));
    return set.write();
}

constexpr int kFlagPhases = 4;
constexpr float kFlagLength = 2.4f;
constexpr float kFlagHeight = 1.4f;
constexpr float kFlagTop = 7;
constexpr float kCyclesPerSecond = 0.8f;
constexpr float kAdvertsPerSecond = 0.4f;

/// The fly of the flag at one phase of its wave, in the frame of the pole: it ripples more the
/// further it is from the pole.
Shape flag_at(int phase) {
    constexpr int kColumns = 7;
    std::vector<std::vector<Vec3>> sections(2);
    for (int i = 0; i < kColumns; ++i) {
        const float along = kFlagLength * static_cast<float>(i) / (kColumns - 1);
        const float angle = 2.5f * along - kPi / 2 * static_cast<float>(phase);
        const float ripple = 0.12f * along * std::sin(angle);
        sections[0].push_back({ripple, kFlagTop - kFlagHeight, along});
        sections[1].push_back({ripple, kFlagTop, along});
    }
    return loft(sections)
        .edited([](scene::Vertex& v) { v.uv[1] = 1 - v.uv[1]; })
        .coloured(rgb(0xffffff))
        .with_back_faces();
}

/// A board on two posts, in the frame of its place, facing the road. It is drawn without culling,
/// so that it shows from behind as well; that also sets its adverts apart from the flag's phases.
Shape advert_panel() {
    return quad({0, 2.2f, 2.5f}, {0, 2.2f, -2.5f}, {0, 4.7f, -2.5f}, {0, 4.7f, 2.5f})
        .coloured(rgb(0xffffff));
}

Shape posts() {
    const Shape pole = box({-0.06f, 0, -0.06f}, {0.06f, kFlagTop + 0.2f, 0.06f});
    return pole.coloured(rgb(0xd0d0d0));
}

Shape board_posts() {
    const Shape post = box({-0.1f, 0, -0.1f}, {0.1f, 4.8f, 0.1f});
    return (post.moved({0, 0, 2.2f}) + post.moved({0, 0, -2.2f})).coloured(rgb(0xb0b0b0));
}

struct Places {
    scene::Matrix flag;
    scene::Matrix board;
};

/// Both stand outside the left wall where the grid sees them, the flag nearer than the board.
Places places_of(const CourseLayout& layout) {
    const double flag_distance = layout.wrap(-89);
    const double board_distance = layout.wrap(-124);
    return {frame_at(layout, flag_distance, layout.left_wall() - 2),
            frame_at(layout, board_distance, layout.left_wall() - 3)};
}

}  // namespace

void add_moving_signs(Model& model, const CourseLayout& layout, int roadside_slot) {
    const NightLight night(layout);
    const Places place = places_of(layout);
    const auto at = [&](const Shape& shape, const scene::Matrix& frame) {
        return night.shaded(shape.transformed(frame));
    };
    const Surface steel{kSteel, -1, Shading::unlit};
    model.add_node(NodeProgram()
                       .use_textures(roadside_slot)
                       .draw(model.add_chunk({{at(posts(), place.flag), steel},
                                              {at(board_posts(), place.board), steel}})));

    const int slot = model.add_textures(sign_textures(64));
    model.add_texture_lod(slot, sign_textures(32));

    const Surface flag{kFlag, -1, Shading::unlit};
    const int first_phase =
        model.add_chunk({{at(flag_at(0), place.flag), flag, at(flag_at(1), place.flag)}});
    for (int phase = 1; phase < kFlagPhases; ++phase) {
        model.add_chunk(
            {{at(flag_at(phase), place.flag), flag, at(flag_at(phase + 1), place.flag)}});
    }
    model.add_node(
        NodeProgram().use_textures(slot).wave(first_phase, kFlagPhases, kCyclesPerSecond));

    const int first_advert =
        model.add_chunk({{at(advert_panel(), place.board), {kLogoAdvert, -1, Shading::unlit}}});
    for (const int advert : {kSunriseAdvert, kMeadowAdvert}) {
        model.add_chunk({{at(advert_panel(), place.board), {advert, -1, Shading::unlit}}});
    }
    model.add_node(NodeProgram()
                       .use_textures(slot)
                       .op(zvm1::op::kCullOff)
                       .flip(first_advert, 3, kAdvertsPerSecond));
}

}  // namespace trov::sample
