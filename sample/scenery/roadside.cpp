/*
 * Builds the course's models: the full scenery, its reflection, the mask for the reflecting road,
 * the painted lines and a reduced scenery. The full scenery and the reflection share add_roadside,
 * which takes a mirror matrix, so both show the same objects in the same places. Shapes are made
 * in world or road frames, lit by the sun, dimmed by NightLight where the course is at night, and
 * then added to the model as chunks that nodes draw.
 */
#include <algorithm>
#include <cmath>

#include "course/course_file.h"
#include "model/mesh/draw.h"
#include "model/mesh/ops.h"
#include "model/scene/transform.h"
#include "sample/scenery/moving_signs.h"
#include "sample/scenery/night_light.h"
#include "sample/scenery/road_frame.h"
#include "sample/scenery/scenery.h"

namespace trov::sample {
namespace {

// The texture slots of the scenery model.
constexpr int kGroundSlot = 0;
// Slots follow the order in which texture sets are added, so a model using this number must add
// the ground set first.
constexpr int kRoadsideSlot = 1;

constexpr float kTreeSpacing = 13;
// A set bit in the frame mask protects that bit of the frame buffer: the 24 colour bits stay as
// they are and the 8 alpha bits are written.
constexpr std::uint32_t kWriteAlphaOnly = 0x00FFFFFF;

const Vec3 kTowardSun{0.45f, 0.8f, 0.35f};

Shape lit(const Shape& shape, std::uint32_t colour = rgb(0xffffff)) {
    return shape.coloured(colour).sunlit(kTowardSun, 0.55f);
}

std::vector<Vec3> closed(std::vector<Vec3> points) {
    // An empty path stays empty, and one that already ends where it began gets no second closing
    // point.
    if (!points.empty() && points.front() != points.back()) {
        points.push_back(points.front());
    }
    return points;
}

/// A low wall with its face toward the road, which lies on the path's left.
Shape barriers(const CourseLayout& layout) {
    // The two top corners appear twice, so that the face, the top and the back each have their own
    // pair of points.
    const std::vector<Vec2> profile = {{0, 0}, {0, 1}, {0, 1}, {0.3f, 1}, {0.3f, 1}, {0.3f, 0}};
    Shape shape;
    for (const CourseWall& wall : layout.walls()) {
        std::vector<Vec3> path;
        for (const CourseWall::Point& point : wall.points) {
            path.push_back(point.position);
        }
        shape += sweep(closed(path), profile, 2);
    }
    return lit(shape);
}

/// Trees in bands outside both walls, where no other part of the lap comes near.
std::pair<Shape, Shape> trees(const CourseLayout& layout) {
    Shape trunks;
    Shape crowns;
    // The left wall's lateral is negative, so it is negated here: a wall at -10 keeps trees at
    // least 15 from the centre line.
    const double keep_clear = -layout.left_wall() + 5;
    int count = 0;
    for (double d = 0; d < layout.length(); d += kTreeSpacing) {
        for (const int side : {-1, 1}) {
            // The counter advances for rejected places too. The noise depends on nothing but the
            // counter, side and seed, so each build of the same layout yields the same trees,
            // which the reflection needs.
            const float noise = hash_noise(count++, side, 11);
            const double wall = side < 0 ? -layout.left_wall() : layout.right_wall(d);
            // With the wall at 10 and noise 0.5, the tree stands 10 + 7 + 11 = 28 from the centre
            // line, negative on the left.
            const double lateral = side * (wall + 7 + 22 * noise);
            const Vec3 foot = layout.at(d, lateral);
            const CourseLayout::Place nearest = layout.locate(foot.x, foot.z);
            // The foot may be far from this stretch and yet close to another one, so the distance
            // is measured again from the nearest part of the lap. Noise above 0.8 leaves a gap in
            // the row.
            if (std::abs(nearest.lateral) < keep_clear || noise > 0.8f) {
                continue;
            }
            const float size = 0.8f + 0.5f * hash_noise(count, 3, 12);
            const Shape trunk = lathe({{0.25f, 0}, {0.18f, 2.2f}}, 6);
            const Shape crown = lathe({{2.3f, 1.8f}, {1.5f, 4.6f}, {0.05f, 8.5f}}, 8);
            trunks += trunk.with_uv_rect({0, 0}, {1, 2}).scaled({size, size, size}).moved(foot);
            crowns += crown.with_uv_rect({0, 0}, {3, 3}).scaled({size, size, size}).moved(foot);
        }
    }
    return {lit(trunks), lit(crowns, rgb(0xe0ffe0))};
}

/// Offices behind the wall along the start straight.
Shape buildings(const CourseLayout& layout) {
    Shape shape;
    // The wall's position at the start line serves for all four blocks.
    const double lateral = layout.right_wall(0) + 9;
    for (int i = 0; i < 4; ++i) {
        const float width = 18 + 6 * hash_noise(i, 1, 13);
        const float height = 7 + 9 * hash_noise(i, 2, 13);
        const Shape block =
            box({-6, 0, -width / 2}, {6, height, width / 2}).with_uv_rect({0, 0}, {3, height / 4});
        // The blocks stand at -40, -14, 12 and 38 along the lap; wrap turns the negative ones into
        // places before the line, so -40 becomes 960 on a lap of 1000.
        shape += block.transformed(frame_at(layout, layout.wrap(-40.0 + 26 * i), lateral));
    }
    return lit(shape);
}

// Kept apart because each shape has a texture of its own, and the lights also skip the shading for
// night.
struct Gantry {
    Shape steel;
    Shape lights;
    Shape banner;
};

/// A bridge over the start line, with the start lights toward the grid.
Gantry gantry(const CourseLayout& layout) {
    // The legs stand 1.5 outside the road's edges.
    const float half = static_cast<float>(layout.half_width()) + 1.5f;
    const scene::Matrix frame = frame_at(layout, 0, 0);
    Gantry out;
    out.steel = box({-half - 0.4f, 0, -0.3f}, {-half, 7, 0.3f}) +
                box({half, 0, -0.3f}, {half + 0.4f, 7, 0.3f}) +
                box({-half, 6.2f, -0.3f}, {half, 7, 0.3f});
    out.steel = lit(out.steel.transformed(frame));
    // Toward the grid is +z in the frame.
    out.lights = quad({-3, 5.2f, 0.32f}, {3, 5.2f, 0.32f}, {3, 6.4f, 0.32f}, {-3, 6.4f, 0.32f})
                     .coloured(rgb(0xffffff))
                     .transformed(frame);
    // The corners run from right to left, so the banner faces away from the grid. At -0.32 it sits
    // just in front of the beam's side at -0.3.
    out.banner = quad({half - 0.2f, 5.8f, -0.32f}, {-half + 0.2f, 5.8f, -0.32f},
                      {-half + 0.2f, 7, -0.32f}, {half - 0.2f, 7, -0.32f})
                     .coloured(rgb(0xffffff))
                     .transformed(frame);
    return out;
}

/// A sign on a post that turns, about its own middle.
Shape turning_sign() {
    // Centred on the origin, because the node that draws it supplies both the place and the
    // turning.
    return lit(box({-2, -0.6f, -0.15f}, {2, 0.6f, 0.15f}));
}

Vec3 sign_place(const CourseLayout& layout) {
    return layout.at(layout.wrap(40), layout.left_wall() - 4) + Vec3{0, 5, 0};
}

int draw_with(Model& model, const std::vector<Piece>& pieces) {
    return model.add_chunk(pieces);
}

Surface roadside(int texture) {
    return {texture, -1, Shading::unlit};
}

/// Everything above the ground, for the scenery and, upside down, for the wet road. The start
/// lights shine of their own, so the night leaves them alone.
void add_roadside(Model& model, const CourseLayout& layout, const scene::Matrix& mirror) {
    const auto [trunks, crowns] = trees(layout);
    const Gantry bridge = gantry(layout);
    const NightLight night(layout);
    const auto piece = [&](const Shape& shape, int texture) {
        const Shape seen = texture == kStartLights ? shape : night.shaded(shape);
        return Piece{seen.transformed(mirror), roadside(texture)};
    };
    model.add_node(NodeProgram()
                       .use_textures(kRoadsideSlot)
                       .draw(draw_with(model, {piece(barriers(layout), kBarrier)})));
    model.add_node(NodeProgram()
                       .use_textures(kRoadsideSlot)
                       .draw(draw_with(model, {piece(trunks, kBark), piece(crowns, kLeaves),
                                               piece(buildings(layout), kWindows)})));
    model.add_node(
        NodeProgram()
            .use_textures(kRoadsideSlot)
            .draw(draw_with(model, {piece(bridge.steel, kSteel), piece(bridge.lights, kStartLights),
                                    piece(bridge.banner, kBanner)})));
    // The shape is mirrored about its own middle by piece, so its place must be mirrored
    // separately: a height of 5 becomes -5 in the reflection.
    const Vec3 place = scene::transform_point(mirror, sign_place(layout));
    const int sign = draw_with(model, {piece(turning_sign(), kBanner)});
    model.add_node(
        NodeProgram().use_textures(kRoadsideSlot).translate(place).spin(1, 40).draw(sign));
}

void add_ground(Model& model, const CourseLayout& layout) {
    const NightLight night(layout);
    NodeProgram program;
    program.use_textures(kGroundSlot);
    // The loop keeps the returned chunks alive, so their pieces can be shaded in place before
    // being added. One node draws them all with the ground textures.
    for (std::vector<Piece>& chunk : ground_pieces(layout)) {
        for (Piece& piece : chunk) {
            piece.shape = night.shaded(piece.shape);
        }
        program.draw(model.add_chunk(chunk));
    }
    model.add_node(program);
}

}  // namespace

Bytes scenery_model(const CourseLayout& layout) {
    Model model;
    model.add_textures(ground_textures());
    model.add_textures(roadside_textures());
    add_ground(model, layout);
    add_roadside(model, layout, scene::kIdentity);
    add_moving_signs(model, layout, kRoadsideSlot);
    return model.write();
}

Bytes reflection_model(const CourseLayout& layout) {
    Model model;
    // No ground is drawn here, but its textures still go in first so that the roadside set lands
    // in kRoadsideSlot.
    model.add_textures(ground_textures());
    model.add_textures(roadside_textures());
    // An empty node stands where scenery_model has its ground, so the roadside nodes have the same
    // positions in both models.
    model.add_node(NodeProgram());
    // Negating y mirrors everything about height 0.
    add_roadside(model, layout, scene::scaling({1, -1, 1}));
    return model.write();
}

Bytes reflection_mask_model(const CourseLayout& layout) {
    Model model;
    const int chunk =
        model.add_chunk({{road_surface(layout).coloured(rgb(0xffffff, 0x60)), {-1, -1}}});
    // The mask has to be set before the draw. With colour writes blocked, the surface's white
    // never reaches the frame; only its alpha of 0x60 does.
    model.add_node(NodeProgram().op(zvm1::op::kFrameMask, kWriteAlphaOnly).draw(chunk));
    return model.write();
}

Bytes course_line_model(const CourseLayout& layout) {
    Model model;
    // Texture -1 leaves the lines untextured, so their vertex colours, darkened at night, are what
    // shows.
    model.add_plain_node({{NightLight(layout).shaded(grid_markings(layout)), {-1, -1}}});
    return model.write();
}

Bytes cube_scenery_model(const CourseLayout& layout) {
    const NightLight night(layout);
    Model model;
    // The roadside set is the only one in this model, so kRoadsideSlot does not apply here.
    model.add_textures(roadside_textures());
    model.add_plain_node({{night.shaded(barriers(layout)), roadside(kBarrier)},
                          {night.shaded(buildings(layout)), roadside(kWindows)}});
    return model.write();
}

}  // namespace trov::sample
