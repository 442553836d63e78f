/*
 * Builds the sample cars' model files from their descriptions, with all geometry and pictures
 * computed here. A description becomes an Extent in metres and a BodyPlan of proportions;
 * cross-sections taken along the length are joined into the body and the windows, and these become
 * chunks that node programs draw. The information section is worked out from the same Extent and
 * BodyPlan, so its lamps fall where the model shows them. The car is centred on the origin with
 * its front toward -z, y up from the ground and +x on its right. add_car_models writes each car
 * twice, for the race and for the menu.
 */
#include "sample/cars/car_models.h"

#include <algorithm>
#include <cmath>

#include "core/maths/numeric.h"
#include "model/car/wheel/brake_parts.h"
#include "model/mesh/draw.h"
#include "model/scene/transform.h"
#include "sample/camera/camera_writers.h"
#include "sample/cars/car_file_writer.h"
#include "sample/cars/car_wheels.h"
#include "sample/kit/model.h"
#include "sample/kit/texture_set.h"

namespace trov::sample {
namespace {

constexpr float kMillimetre = 0.001f;

// The body's texture set.
constexpr int kPaintTexture = 0;
constexpr int kGlassTexture = 1;
constexpr int kShadowTexture = 2;

/// Node numbers that the car loader knows.
constexpr int kBodyNode = 0;
constexpr int kFrontBrakeNode = 2;
constexpr int kRearBrakeNode = 3;
constexpr int kShadowNodes[] = {1, 5, 6};
// One more than the highest node number used, 6. Node 4 has no drawing of its own but still takes
// its place in the list.
constexpr int kNodeCount = 7;

/// The switch kind whose morph weight raises the spoiler.
constexpr std::uint16_t kSpoilerMorph = 5;
/// The switch kind that the run's selector decides: branch 1 is the second body.
constexpr std::uint16_t kSecondBody = 0;

/// Where a body is how high, as shares of its height, and where its cabin stands, as shares of its
/// length from the front.
struct BodyPlan {
    // `belt` holds for the middle of the car, `nose` and `tail` for its two ends; station_at
    // blends between them.
    float belt = 0.62f;
    float nose = 0.45f;
    float tail = 0.58f;
    float cabin_front = 0.32f;
    float cabin_rear = 0.78f;
    // Without a roof the glass is a windscreen that rises and does not come down again.
    bool roof = true;
};

BodyPlan plan_of(BodyStyle style) {
    switch (style) {
    case BodyStyle::hatchback:
        return {0.6f, 0.45f, 0.6f, 0.3f, 0.97f, true};
    case BodyStyle::roadster:
        return {0.72f, 0.5f, 0.68f, 0.4f, 0.52f, false};
    case BodyStyle::rally:
        return {0.6f, 0.46f, 0.6f, 0.3f, 0.93f, true};
    case BodyStyle::mid_engined:
        return {0.58f, 0.38f, 0.62f, 0.24f, 0.6f, true};
    case BodyStyle::saloon:
        return {0.6f, 0.47f, 0.58f, 0.3f, 0.8f, true};
    case BodyStyle::coupe:
        break;
    }
    // The defaults of BodyPlan are the coupe's proportions.
    return {};
}

float smooth(float t) {
    // The clamp lets callers pass a share from before or after their range and get a flat 0 or 1.
    // Between them the curve starts and ends level: 0.25 gives 0.156 and 0.5 gives 0.5.
    t = std::clamp(t, 0.0f, 1.0f);
    return t * t * (3 - 2 * t);
}

/// Where the wheels stand, along the length, and how large they are.
struct Arches {
    std::vector<float> axles;
    float radius;
};

/// The car's size in metres, and where its wheels are.
struct Extent {
    float length;
    float width;
    float height;
    float ride;
    Arches arches;
    float driver_side;  ///< -1 left, +1 right.

    // For a car 4 m long the front is at z = -2, and z_at(0.25) is -1.
    float front() const { return -length / 2; }
    float z_at(float share) const { return front() + share * length; }
};

bool right_hand_drive(const CarDescription& car) {
    const std::string& country = sample_maker(car.maker).country;
    return country == "uk" || country == "jp" || country == "aus";
}

Extent extent_of(const CarDescription& car) {
    // The axles stand evenly about the middle of the car, the front one first, and both take the
    // radius of the front tyre.
    const float wheelbase = car.wheelbase_mm * kMillimetre;
    const float radius = static_cast<float>(car.front_tyres.radius_m());
    return {car.length_mm * kMillimetre,
            car.width_mm * kMillimetre,
            car.height_mm * kMillimetre,
            car.ride_height_mm * kMillimetre,
            {{-wheelbase / 2, wheelbase / 2}, radius},
            right_hand_drive(car) ? 1.0f : -1.0f};
}

/// The body's section at a share of its length: a closed ring from the top of its middle round by
/// the right.
struct Station {
    float share;
    float belt;
    float half_width;
    float bottom = 0;
};

Station station_at(const Extent& car, const BodyPlan& plan, float share) {
    // The nose has risen to the belt by 0.3 of the length, and the fall to the tail begins at
    // 0.85, so the two blends don't overlap and the belt is level between them.
    const float front_rise = smooth(share / 0.3f);
    const float rear_fall = smooth((share - 0.85f) / 0.15f);
    const float belt =
        mix(plan.nose, plan.belt, front_rise) * (1 - rear_fall) + plan.tail * rear_fall;
    // The sides draw in toward the ends, to about 0.9 of the full width. The clamp keeps the sine
    // above zero: at a share of 1, rounding could make it slightly negative and the square root
    // NaN.
    const float round_off = std::sqrt(std::sin(kPi * std::clamp(share, 0.02f, 0.98f)));
    return {share, belt * car.height, car.width / 2 * (0.86f + 0.14f * round_off), car.ride};
}

/// The same with the floor raised over the wheels, so that the arches show them.
Station arched(const Extent& car, const BodyPlan& plan, float share) {
    const Arches& arches = car.arches;
    Station at = station_at(car, plan, share);
    const float z = car.z_at(share);
    for (const float axle : arches.axles) {
        // Distance from the axle as a part of the arch's radius, which is 15% larger than the
        // tyre's. Below 1 the section passes through the arch.
        const float reach = std::abs(z - axle) / (arches.radius * 1.15f);
        if (reach < 1) {
            // Straight above the axle the floor reaches 3 cm over the tyre's top, and from there
            // it follows a quarter ellipse down to the ride height. With a radius of 0.3 m the top
            // is at 0.63 m.
            const float top = 2 * arches.radius + 0.03f;
            const float lift = std::sqrt(1 - reach * reach);
            at.bottom = std::max(at.bottom, mix(car.ride, top, lift));
        }
    }
    // Leaves at least 14 cm of side below the belt, even where an arch would cut through a low
    // body. ring() relies on this height for its rounded corners.
    at.bottom = std::min(at.bottom, at.belt - 0.14f);
    return at;
}

std::vector<Vec3> ring(const Extent& car, const Station& at, int detail) {
    const float z = car.z_at(at.share);
    const float bottom = at.bottom;
    const float w = at.half_width;
    // At most a third of the side's height, so that the upper and lower corners can't cross on a
    // shallow section: over an arch with 14 cm left it is 4.7 cm.
    const float round_off = std::min(0.1f, (at.belt - bottom) / 3);
    std::vector<Vec2> right = {{0, at.belt + 0.03f},     {w * 0.85f, at.belt},
                               {w, at.belt - round_off}, {w, bottom + round_off},
                               {w * 0.92f, bottom},      {0, bottom}};
    // The coarser levels keep the middle of the top, the two corners of the side and the middle of
    // the bottom. The choice depends on the detail alone, so all rings of one level have the same
    // number of points and can be joined one to one.
    if (detail < 2) {
        right = {right[0], right[2], right[3], right[5]};
    }
    std::vector<Vec3> points;
    for (const Vec2 point : right) {
        points.push_back({point.x, point.y, z});
    }
    // Mirrors the right side from the bottom up, leaving out the first and last points, which lie
    // on the middle line. Six points give four mirrored ones, and the repeated first point closes
    // the ring at eleven.
    for (std::size_t i = right.size() - 1; i-- > 1;) {
        points.push_back({-right[i].x, right[i].y, z});
    }
    points.push_back(points.front());
    return points;
}

/// The shares of the length where the body has a section, in order, with the arches' among them.
std::vector<float> station_shares(const Extent& car, int detail) {
    const Arches& arches = car.arches;
    std::vector<float> shares;
    switch (detail) {
    case 0:
        shares = {0, 0.5f, 1};
        break;
    case 1:
        shares = {0, 0.12f, 0.5f, 0.88f, 1};
        break;
    default:
        shares = {0, 0.03f, 0.42f, 0.55f, 0.68f, 0.97f, 1};
    }
    // The outer steps, 1.2 radii from the axle, lie just beyond the arch's 1.15, so the floor is
    // back at ride height there and the arch doesn't slope away to the next section. The coarsest
    // level has no arches.
    const std::vector<float> steps =
        detail == 0   ? std::vector<float>{}
        : detail == 1 ? std::vector<float>{-1.2f, 0, 1.2f}
                      : std::vector<float>{-1.2f, -0.8f, -0.4f, 0, 0.4f, 0.8f, 1.2f};
    for (const float axle : arches.axles) {
        for (const float step : steps) {
            // Turns a place beside an axle into a share of the length. With a length of 4 m, an
            // axle at -1.25 and a radius of 0.3, the step 1.2 gives (-1.25 + 0.36 + 2) / 4 =
            // 0.2775.
            shares.push_back((axle + step * arches.radius - car.front()) / car.length);
        }
    }
    // The arches' shares were appended after the plain ones; the sections must be joined in order
    // along the car.
    std::ranges::sort(shares);
    return shares;
}

/// A flat end of the body, facing along `outward`.
Shape cap(std::vector<Vec3> corners, Vec3 outward) {
    // Drops the repeated point that closes a ring, since a polygon closes by itself.
    corners.pop_back();
    Shape face = polygon(corners);
    // The ring runs the same way round at both ends of the car, so one end comes out facing
    // inward. Its corners are reversed and the face is built again.
    if (dot(scene::to_vec(face.strips[0][0].normal), outward) < 0) {
        std::ranges::reverse(corners);
        face = polygon(corners);
    }
    // The whole end takes one point of the paint picture, at u 0.5, within the dark band that
    // paint_picture makes for the sills.
    return face.with_uvs([](Vec3) { return Vec2{0.5f, 0.9f}; });
}

Shape lower_body(const Extent& car, const BodyPlan& plan, int detail) {
    std::vector<std::vector<Vec3>> sections;
    const std::vector<float> shares = station_shares(car, detail);
    // From the rear forward, so that the faces look outward.
    for (auto share = shares.rbegin(); share != shares.rend(); ++share) {
        sections.push_back(ring(car, arched(car, plan, *share), detail));
    }
    // The sections start at the rear, so the first takes the cap that faces +z and the last the
    // one that faces -z.
    return loft(sections) + cap(sections.front(), {0, 0, 1}) + cap(sections.back(), {0, 0, -1});
}

/// The height of the cabin's top at a share of the length: a windscreen, a roof and a rear window.
float cabin_top(const Extent& car, const BodyPlan& plan, float share, float belt) {
    const float span = plan.cabin_rear - plan.cabin_front;
    const float along = (share - plan.cabin_front) / span;
    // With a roof, the windscreen takes the first 40% of the cabin, the roof is level up to 80%
    // and the rear window comes down over the rest. Without one, the glass climbs over 70% and
    // stays at 30 cm above the belt.
    const float rise = plan.roof ? smooth(along / 0.4f) * (1 - smooth((along - 0.8f) / 0.2f))
                                 : smooth(along / 0.7f);
    const float top = plan.roof ? car.height : belt + 0.3f;
    return mix(belt, top, rise);
}

/// The windows, from the belt up, as an open ring from the left over the top to the right.
Shape glass(const Extent& car, const BodyPlan& plan, float* roof_height) {
    std::vector<std::vector<Vec3>> sections;
    constexpr int kSteps = 8;
    *roof_height = 0;
    // From the rear forward, as in lower_body, so that the panes face outward.
    for (int i = kSteps; i >= 0; --i) {
        const float share = mix(plan.cabin_front, plan.cabin_rear, static_cast<float>(i) / kSteps);
        const Station at = station_at(car, plan, share);
        const float top = cabin_top(car, plan, share, at.belt);
        const float z = car.z_at(share);
        const float side = at.half_width * 0.85f;
        // The sides lean in as they rise, by 22% at 35 cm above the belt. Where the top meets the
        // belt the factor is 0 and the pane closes to a line.
        const float top_side = mix(side, side * 0.78f, (top - at.belt) / 0.35f);
        sections.push_back(
            {{-side, at.belt, z}, {-top_side, top, z}, {top_side, top, z}, {side, at.belt, z}});
        *roof_height = std::max(*roof_height, top);
    }
    Shape panes = loft(sections);
    // An open car lets the eye see the glass from behind too, so it needs faces on both sides.
    if (!plan.roof) {
        panes = panes.with_back_faces();
    }
    return panes;
}

/// A painted panel over the middle of the roof.
Shape roof_panel(const Extent& car, const BodyPlan& plan, float height) {
    const float span = plan.cabin_rear - plan.cabin_front;
    const float front = car.z_at(plan.cabin_front + 0.36f * span);
    const float rear = car.z_at(plan.cabin_front + 0.8f * span);
    const float half = station_at(car, plan, 0.5f).half_width * 0.62f;
    // Half a centimetre above the glass, so that the two surfaces don't flicker through each
    // other.
    const float y = height + 0.005f;
    return quad({-half, y, front}, {half, y, front}, {half, y, rear}, {-half, y, rear})
        .with_uv_rect({0, 0.02f}, {0.06f, 0.04f});
}

/// Small squares on the body's ends, a little in front of them.
Shape lamp_faces(const std::vector<race::CarLampRecord>& lamps, float half_side,
                 std::uint32_t colour) {
    Shape faces;
    for (const race::CarLampRecord& lamp : lamps) {
        // A record's `faces` points into the car, so its opposite is the way out of the body.
        // `right` turns with it, which keeps the corners in the same winding as seen from outside
        // at both ends.
        const Vec3 out = lamp.faces * -1.0f;
        const Vec3 right = out.z < 0 ? Vec3{1, 0, 0} : Vec3{-1, 0, 0};
        const Vec3 centre = lamp.point + out * 0.004f;
        const Vec3 up{0, half_side * 0.6f, 0};
        const Vec3 side = right * half_side;
        faces +=
            quad(centre - side - up, centre + side - up, centre + side + up, centre - side + up);
    }
    return faces.coloured(colour);
}

race::CarLampRecord lamp(Vec3 point, float facing, Vec3 colour, bool fade) {
    race::CarLampRecord record;
    record.across = {1, 0, 0};
    record.faces = {0, 0, facing};
    record.point = point;
    // Two centimetres from the lamp in the direction of `faces`, which is back toward the body.
    record.test = point + Vec3{0, 0, facing * 0.02f};
    record.scale = {1.2f, 0.8f};
    record.color = colour;
    record.power = 2;
    record.fade = fade;
    return record;
}

// Both body_model and info_of call this with the same measures: the first draws squares at these
// points, the second stores the records. A change here moves both together.
race::CarLampSet lamps_of(const Extent& car, const BodyPlan& plan) {
    const Station nose = station_at(car, plan, 0);
    const Station tail = station_at(car, plan, 1);
    // The lamps stand 2 mm beyond the body's ends. The car is centred, so the rear is the front
    // with its sign changed.
    const float front = car.front() - 0.002f;
    const float rear = -front;
    race::CarLampSet set;
    for (const float side : {-1.0f, 1.0f}) {
        const float head_x = side * nose.half_width * 0.62f;
        const float tail_x = side * tail.half_width * 0.7f;
        set.head.push_back(lamp({head_x, nose.belt - 0.12f, front}, 1, {1, 1, 0.9f}, false));
        set.tail.push_back(lamp({tail_x, tail.belt - 0.12f, rear}, -1, {1, 0.1f, 0.05f}, false));
        set.brake.push_back(
            lamp({tail_x * 0.8f, tail.belt - 0.12f, rear}, -1, {1, 0.05f, 0.05f}, true));
    }
    return set;
}

Picture paint_picture(std::uint32_t colour) {
    return Picture::paint(64, 64, [&](Vec2 uv) {
        // u runs round the ring from the top of the middle, so the sills lie about its middle.
        const float round = std::abs(uv.x - 0.5f) * 2;
        // The sill band covers u from 0.42 to 0.58, and the bright stripe the outer 0.03 on either
        // edge, which meet along the middle of the car's top.
        const float sill = round < 0.16f ? 0.55f : 1.0f;
        const float stripe = round > 0.94f ? 1.25f : 1.0f;
        const float grain = 0.96f + 0.08f * tiling_noise(uv, 4, 2, 7);
        return shade(rgb(colour), sill * stripe * grain);
    });
}

Picture glass_picture() {
    return Picture::paint(
        16, 16, [](Vec2 uv) { return rgb(0x30363c, static_cast<std::uint8_t>(170 + 40 * uv.y)); });
}

Picture shadow_picture() {
    return Picture::paint(32, 32, [](Vec2 uv) {
        const Vec2 d = (uv - Vec2{0.5f, 0.5f}) * 2.0f;
        // The larger of the two distances gives a square shadow. It is full up to about 0.18 of
        // the way out, and at the edge smooth(0.9) leaves an alpha of about 4 from 150.
        const float fall = 1 - smooth(std::max(std::abs(d.x), std::abs(d.y)) * 1.1f - 0.2f);
        return rgb(0x000000, static_cast<std::uint8_t>(150 * fall));
    });
}

// The order of adding gives the texture numbers: paint, glass, shadow, as in kPaintTexture,
// kGlassTexture and kShadowTexture. The pictures in `painted` follow the order of `paints`, one
// for each colour.
Bytes body_textures(const std::vector<std::uint32_t>& paints) {
    std::vector<Picture> painted;
    for (const std::uint32_t paint : paints) {
        painted.push_back(paint_picture(paint));
    }
    TextureSet set;
    set.add_painted(painted);
    set.add(glass_picture());
    set.add(shadow_picture(), {.clamp_u = true, .clamp_v = true});
    return set.write();
}

zvm1::Material body_material() {
    return {.ambient = {0.35f, 0.35f, 0.35f, 1},
            .diffuse = {0.8f, 0.8f, 0.8f, 1},
            .specular = {0.5f, 0.5f, 0.5f, 1},
            .shininess = 24,
            .flags = zvm1::Material::kPaint};
}

/// A seat and a steering wheel on the driver's side, seen through the windows, in small pieces.
Shape cockpit(const Extent& car, const BodyPlan& plan) {
    const float share = mix(plan.cabin_front, plan.cabin_rear, 0.45f);
    const Station at = station_at(car, plan, share);
    const float x = car.driver_side * at.half_width * 0.45f;
    const float z = car.z_at(share);
    constexpr float kCell = 0.14f;
    Shape seat;
    for (int row = 0; row < 4; ++row) {
        for (int column = -1; column <= 1; ++column) {
            // Three columns of 14 cm cells about `x` make a seat 42 cm wide; four rows take it
            // from 20 cm below the belt to 36 cm above.
            const Vec3 low{x + column * kCell - kCell / 2, at.belt - 0.2f + row * kCell, z + 0.25f};
            seat += box(low, low + Vec3{kCell, kCell, 0.1f});
        }
    }
    const Shape rim = lathe({{0.2f, -0.02f}, {0.2f, 0.02f}}, 16).with_back_faces();
    const Shape wheel = rim.turned(0, 70).moved({x, at.belt + 0.08f, z - 0.35f});
    return (seat + wheel).coloured(rgb(0x2a2a2e));
}

/// The pieces of one level of detail of the body: paint, lamps and windows.
struct BodyChunks {
    int body;
    int glass;
};

BodyChunks add_body_level(Model& model, const Extent& car, const BodyPlan& plan,
                          const race::CarLampSet& lamps, int paint, int detail) {
    const Surface painted{kPaintTexture, paint, Shading::lit};
    const Surface lamp_surface{-1, -1, Shading::unlit};
    float roof_height = 0;
    // The glass comes first because it finds the height that the roof panel is laid at.
    const Shape panes = glass(car, plan, &roof_height);
    std::vector<Piece> body = {{lower_body(car, plan, detail), painted}};
    if (plan.roof) {
        body.push_back({roof_panel(car, plan, roof_height), painted});
    }
    // Level 2 is the finest and alone has the cockpit; the lamps are on levels 2 and 1, and level
    // 0 has only the body, its roof and the glass.
    if (detail == 2) {
        body.push_back({cockpit(car, plan), lamp_surface});
    }
    if (detail > 0) {
        body.push_back({lamp_faces(lamps.head, 0.09f, rgb(0xfff4d0)), lamp_surface});
        body.push_back({lamp_faces(lamps.tail, 0.08f, rgb(0xc01010)), lamp_surface});
    }
    const int body_chunk = model.add_chunk(body);
    const Surface window{kGlassTexture, -1, Shading::unlit, true};
    // The glass is a chunk apart from the body so that draw_level can switch blending on between
    // them.
    const int glass_chunk = model.add_chunk({{panes.coloured(rgb(0xffffff)), window}});
    return {body_chunk, glass_chunk};
}

NodeProgram draw_level(const BodyChunks& chunks) {
    // The opaque body goes first, since the blended glass mixes with what is already drawn behind
    // it.
    return NodeProgram().draw(chunks.body).blend(zvm1::kBlendAlpha).draw(chunks.glass);
}

/// A wing over the boot that rises by the morph weight.
int add_spoiler(Model& model, const Extent& car, const BodyPlan& plan, int paint) {
    const Station tail = station_at(car, plan, 0.95f);
    const float z = car.z_at(0.93f);
    const float half = tail.half_width * 0.8f;
    // The blade and the tops of its posts rise with `lift`, while the posts' feet stay on the
    // tail. Both calls build the same boxes in the same order, so the points of the two shapes
    // correspond and the morph can run between them. At full weight the blade stands 12 cm higher.
    const auto wing = [&](float lift) {
        const float y = tail.belt + 0.06f + lift;
        return box({-half, y, z}, {half, y + 0.025f, z + 0.2f}) +
               box({-half * 0.7f, tail.belt, z + 0.08f}, {-half * 0.6f, y, z + 0.12f}) +
               box({half * 0.6f, tail.belt, z + 0.08f}, {half * 0.7f, y, z + 0.12f});
    };
    return model.add_chunk({{wing(0).with_uv_rect({0, 0.02f}, {0.06f, 0.04f}),
                             {kPaintTexture, paint, Shading::lit},
                             wing(0.12f).with_uv_rect({0, 0.02f}, {0.06f, 0.04f})}});
}

int add_shadow(Model& model, const Extent& car, float grow) {
    const float x = car.width / 2 * grow;
    const float z = car.length / 2 * grow;
    // A centimetre above the ground, so that the road doesn't hide it.
    const float y = 0.01f;
    const Shape ground = quad({-x, y, z}, {x, y, z}, {x, y, -z}, {-x, y, -z});
    return model.add_chunk(
        {{ground.coloured(rgb(0xffffff)), {kShadowTexture, -1, Shading::unlit, true}}});
}

/// Bars across the roof, on the second body.
int add_roof_rack(Model& model, const Extent& car, const BodyPlan& plan, int paint) {
    const float half = station_at(car, plan, 0.5f).half_width * 0.7f;
    const float span = plan.cabin_rear - plan.cabin_front;
    Shape bars;
    for (const float share : {0.45f, 0.7f}) {
        const float z = car.z_at(plan.cabin_front + share * span);
        // The bars float from 2 to 7 cm over the car's full height, clear of the roof panel.
        bars += box({-half, car.height + 0.02f, z - 0.03f}, {half, car.height + 0.07f, z + 0.03f});
    }
    return model.add_chunk(
        {{bars.with_uv_rect({0.5f, 0.5f}, {0.52f, 0.52f}), {kPaintTexture, paint, Shading::lit}}});
}

/// A showroom model carries its brakes as nodes: a disc and a caliper in the rim's units, behind
/// its face.
int add_menu_brakes(Model& model) {
    std::vector<Vec3> rim;
    for (int i = 0; i < 16; ++i) {
        const float angle = 2 * kPi * i / 16;
        rim.push_back({0.35f, 0.72f * std::sin(angle), 0.72f * std::cos(angle)});
    }
    Shape disc = polygon(rim);
    // The winding of the polygon decides its normal; this turns the disc to face -x whichever way
    // it came out.
    if (disc.strips[0][0].normal[0] > 0) {
        disc = disc.flipped();
    }
    // The caliper reaches from x 0.3 to 0.42 and so straddles the disc at 0.35, and its outer edge
    // at 0.8 stands beyond the disc's radius of 0.72.
    const Shape caliper = box({0.3f, 0.45f, -0.18f}, {0.42f, 0.8f, 0.18f});
    return model.add_chunk({{disc.coloured(rgb(0x8a8e92)), {-1, -1, Shading::unlit}},
                            {caliper.coloured(rgb(0xc81e1e)), {-1, -1, Shading::unlit}}});
}

Bytes body_model(const CarDescription& description, const std::vector<std::uint32_t>& paints,
                 bool detailed, bool menu) {
    const Extent car = extent_of(description);
    const BodyPlan plan = plan_of(description.style);
    const race::CarLampSet lamps = lamps_of(car, plan);
    Model model;
    model.add_textures(body_textures(paints));
    const int paint = model.add_material(body_material());

    std::vector<NodeProgram> programs(kNodeCount);
    if (detailed) {
        std::vector<NodeProgram> levels;
        // The finest level comes first in the list given to select_lod.
        for (const int detail : {2, 1, 0}) {
            levels.push_back(draw_level(add_body_level(model, car, plan, lamps, paint, detail)));
        }
        const int spoiler = add_spoiler(model, car, plan, paint);
        const NodeProgram morphing =
            NodeProgram().select(kSpoilerMorph, {NodeProgram().morph(spoiler, 1)});
        // The second body, which the selector's branch 1 draws, carries a roof rack instead.
        const NodeProgram rack = NodeProgram().draw(add_roof_rack(model, car, plan, paint));
        programs[kBodyNode].select_lod(levels).select(kSecondBody, {morphing, rack});
    } else {
        // A plain car has one level at every distance, the finest, with no spoiler or second body.
        programs[kBodyNode] = draw_level(add_body_level(model, car, plan, lamps, paint, 2));
    }
    if (menu) {
        const int brakes = add_menu_brakes(model);
        // The same chunk serves both axles.
        programs[kFrontBrakeNode].draw(brakes);
        programs[kRearBrakeNode].draw(brakes);
    }
    // The three shadows lie in nodes 1, 5 and 6 at 100%, 105% and 110% of the car's size.
    float grow = 1.0f;
    for (const int node : kShadowNodes) {
        programs[node].blend(zvm1::kBlendAlpha).draw(add_shadow(model, car, grow));
        grow += 0.05f;
    }
    // Nodes are numbered by the order in which they are added, so the empty ones go in as well;
    // leaving one out would shift those after it.
    for (const NodeProgram& program : programs) {
        model.add_node(program);
    }
    return model.write();
}

CarInfo info_of(const CarDescription& description) {
    const Extent car = extent_of(description);
    const BodyPlan plan = plan_of(description.style);
    CarInfo info;
    // Half an inch is 0.0127 m, so this is the rim's radius: 16 inches give 0.203 m. The brake's
    // share of 0.72 is the one that add_menu_brakes draws its disc with.
    const float rim = description.front_tyres.rim_inches * 0.0127f;
    for (BrakeEntry& brake : info.brakes) {
        brake = {0, 0, rim * 0.72f, 0.05f, 35};
    }
    info.lamps = lamps_of(car, plan);
    const float x = car.width * 0.4f;
    const float z = car.length * 0.42f;
    // One point near each corner of the car, 5 cm above the ground.
    info.spark_points = {{-x, 0.05f, -z}, {x, 0.05f, -z}, {-x, 0.05f, z}, {x, 0.05f, z}};
    const Vec3 driver_eye = {-0.36f, car.height * 0.82f, car.z_at(plan.cabin_front + 0.2f)};
    info.cameras = car_camera_points(car.length, car.width, car.height, driver_eye);
    return info;
}

}  // namespace

Bytes car_model_file(const CarDescription& car, const std::vector<std::uint32_t>& paints,
                     bool detailed, bool menu) {
    // The parts must stand in the order of CarFileSections: information, model, tyre, wheel.
    return write_car_file({write_car_info(info_of(car)), body_model(car, paints, detailed, menu),
                           tyre_section(), rim_model(5)});
}

void add_car_models(DiscContent& disc) {
    const std::vector<CarDescription>& cars = sample_cars();
    std::string list;
    for (std::size_t i = 0; i < cars.size(); ++i) {
        std::vector<std::uint32_t> paints;
        // The colour table lists a car's paint ids through the same call with the same index, so
        // picture n of the body belongs to id n in that list.
        for (const CarPaint& paint : sample_paints(i)) {
            paints.push_back(paint.rgb);
        }
        // The two files of a car differ in the brake nodes, which the menu's version has. The
        // first car alone gets the levels of detail, the spoiler and the second body.
        disc.add_file("cars/day/" + cars[i].model, car_model_file(cars[i], paints, i == 0, false));
        disc.add_file("menu/cars/" + cars[i].model, car_model_file(cars[i], paints, i == 0, true));
        list += cars[i].model + "\n";
    }
    disc.add_file("cars/.list", Bytes(list.begin(), list.end()));
    // The coupe's stock rim is also a wheel file of its own, which the wheel shop can sell; the
    // other cars' rims are only in their car files.
    disc.add_file("wheel/" + cars[0].model, rim_model(5));
    disc.add_file("menu/wheel/" + cars[0].model, rim_model(5));
    for (const auto& [name, spokes] : {std::pair{"classic5", 5}, std::pair{"turbine10", 10}}) {
        disc.add_file(std::string("wheel/") + name, rim_model(spokes));
        disc.add_file(std::string("menu/wheel/") + name, rim_model(spokes));
    }
    disc.add_file("race/brake.bin", brake_pictures());
}

}  // namespace trov::sample
