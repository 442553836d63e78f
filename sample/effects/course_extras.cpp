#include <algorithm>
#include <cmath>

#include "core/bytes/byte_writer.h"
#include "sample/course/lamp_posts.h"
#include "sample/effects/effects.h"
#include "sample/kit/model.h"
#include "sample/kit/texture_set.h"

// The lamps whose glows light a night course, and the flat sprites that stand beside a day one.

namespace trov::sample {
namespace {

constexpr std::size_t kLampRecordSize = 32;
constexpr double kBillboardSpacing = 35;
/// The scenery's node of trees and buildings, with which the sprites come and go.
constexpr std::uint16_t kBillboardGroup = 2;

void pad_to(ByteWriter& out, std::size_t size) {
    while (out.size() < size) {
        out.u8(0);
    }
}

void lamp(ByteWriter& out, std::uint32_t style, Vec3 position, float phase) {
    out.u32(style);
    out.f32(position.x);
    out.f32(position.y);
    out.f32(position.z);
    // Looking straight down, so that the lamp is seen from below and from every side.
    out.f32(0);
    out.f32(-1);
    out.f32(0);
    out.f32(phase);
}

Picture flag_picture() {
    return Picture::paint(32, 64, [](Vec2 uv) {
        if (uv.x < 0.12f) {
            return rgb(0xC8C8C8);  // the pole
        }
        if (uv.y > 0.55f) {
            return pack_rgba(0, 0, 0, 0);
        }
        const bool stripe = static_cast<int>(uv.y * 8) % 2 == 0;
        return rgb(stripe ? 0xD83A2E : 0xF2F2F2);
    });
}

Picture board_picture() {
    return Picture::paint(64, 32, [](Vec2 uv) {
        const bool frame = uv.x < 0.05f || uv.x > 0.95f || uv.y < 0.1f || uv.y > 0.7f;
        if (uv.y > 0.7f) {
            const bool leg = std::fabs(uv.x - 0.25f) < 0.03f || std::fabs(uv.x - 0.75f) < 0.03f;
            return leg ? rgb(0x505050) : pack_rgba(0, 0, 0, 0);
        }
        if (frame) {
            return rgb(0x203048);
        }
        const bool check = (static_cast<int>(uv.x * 8) + static_cast<int>(uv.y * 4)) % 2 == 0;
        return rgb(check ? 0xF0C020 : 0x2060C0);
    });
}

constexpr std::size_t kPylonRecordSize = 176;
constexpr std::size_t kPylonModelAt = 192;

/// A traffic cone: node 0 the cone on its square foot, node 1 its shadow on the ground.
Bytes pylon_model() {
    const Shape foot = box({-0.22f, 0, -0.22f}, {0.22f, 0.04f, 0.22f}).coloured(rgb(0x202020));
    const Shape cone = lathe({{0.17f, 0.04f}, {0.12f, 0.3f}, {0.1f, 0.38f}, {0.02f, 0.72f}}, 16)
                           .coloured(rgb(0xF06018));
    const Shape band = lathe({{0.125f, 0.28f}, {0.105f, 0.37f}}, 16)
                           .scaled({1.02f, 1, 1.02f})
                           .coloured(rgb(0xF4F4F4));
    const Shape shadow =
        quad({-0.3f, 0.01f, 0.3f}, {0.3f, 0.01f, 0.3f}, {0.3f, 0.01f, -0.3f}, {-0.3f, 0.01f, -0.3f})
            .coloured(pack_rgba(0, 0, 0, 140));
    Model model;
    model.add_plain_node({{foot + cone + band}});
    model.add_plain_node({{shadow, {.blended = true}}});
    return model.write();
}

Bytes pylon_kind() {
    ByteWriter record;
    record.u32(8);
    for (const float moment : {0.06f, 0.03f, 0.06f}) {
        record.f32(moment);
    }
    const Vec3 points[] = {{-0.22f, 0, -0.22f}, {0.22f, 0, -0.22f}, {0.22f, 0, 0.22f},
                           {-0.22f, 0, 0.22f},  {-0.03f, 0.7f, 0},  {0.03f, 0.7f, 0},
                           {0, 0.7f, -0.03f},   {0, 0.7f, 0.03f}};
    for (const Vec3 point : points) {
        record.f32(point.x);
        record.f32(point.y);
        record.f32(point.z);
        record.f32(0);
    }
    record.f32(0.25f);  // radius
    record.f32(2.0f);   // mass
    pad_to(record, kPylonRecordSize - 4);
    record.u32(static_cast<std::uint32_t>(kPylonModelAt - 16));
    return record.take();
}

constexpr double kSampleSpacing = 20;
/// Within this much of the start, along the lap, the start gantry can be seen.
constexpr double kGantrySeen = 160;
constexpr std::uint32_t kVisibilityCells = 4;

struct SpriteType {
    float half_width;
    float height;
    std::uint32_t columns;
    std::uint32_t rows;
};

/// The points along the road where the scenery's visibility is sampled, and the box about them.
struct VisibilitySamples {
    struct Sample {
        Vec3 at;
        bool near_start;
    };
    std::vector<Sample> samples;
    Vec2 low{1e30f, 1e30f};
    Vec2 high{-1e30f, -1e30f};
};

VisibilitySamples visibility_samples(const CourseLayout& layout) {
    VisibilitySamples seen;
    Vec2& low = seen.low;
    Vec2& high = seen.high;
    for (double along = 0; along < layout.length(); along += kSampleSpacing) {
        const Vec3 at = layout.at(along, 0) + Vec3{0, 1.5f, 0};
        seen.samples.push_back({at, std::fabs(layout.from_start_line(along)) < kGantrySeen});
        low = {std::min(low.x, at.x), std::min(low.y, at.z)};
        high = {std::max(high.x, at.x), std::max(high.y, at.z)};
    }
    low -= Vec2{60, 60};
    high += Vec2{60, 60};
    return seen;
}

/// Where the visibility file's second set, its sample points and its cell table begin; the first
/// set comes right after the header.
constexpr std::uint32_t kVisibilitySets = 48;
struct VisibilityPlaces {
    std::uint32_t second_set = 0;
    std::uint32_t points = 0;
    std::uint32_t table = 0;
};

/// The grid's size, where its cell table lies, and the box that its cells divide.
void write_visibility_head(ByteWriter& out, const VisibilitySamples& seen, std::uint32_t table) {
    out.text("Vls0");
    pad_to(out, 16);
    out.u16(static_cast<std::uint16_t>(kVisibilityCells));
    out.u16(static_cast<std::uint16_t>(kVisibilityCells));
    out.u32(table);
    out.f32(seen.low.x);
    out.f32(seen.low.y);
    pad_to(out, 40);
    out.f32(1 / (seen.high.x - seen.low.x));
    out.f32(1 / (seen.high.y - seen.low.y));
}

/// The sample points with the set each sees, then the cell table and each cell's list of the
/// points in it.
void write_visibility_points(ByteWriter& out, const VisibilitySamples& seen,
                             const VisibilityPlaces& places) {
    const Vec2 low = seen.low;
    const Vec2 high = seen.high;
    const auto cell_of = [&](Vec3 at) {
        const auto along = [](float v, float from, float to) {
            const auto cell = static_cast<int>((v - from) / (to - from) * kVisibilityCells);
            return static_cast<std::uint32_t>(std::clamp<int>(cell, 0, kVisibilityCells - 1));
        };
        return along(at.z, low.y, high.y) * kVisibilityCells + along(at.x, low.x, high.x);
    };
    const std::uint32_t cells = kVisibilityCells * kVisibilityCells;
    std::vector<std::vector<std::uint32_t>> lists(cells);
    for (std::uint32_t i = 0; i < seen.samples.size(); ++i) {
        lists[cell_of(seen.samples[i].at)].push_back(places.points + 16 * i);
    }
    for (const VisibilitySamples::Sample& sample : seen.samples) {
        out.u32(sample.near_start ? kVisibilitySets : places.second_set);
        out.f32(sample.at.x);
        out.f32(sample.at.y);
        out.f32(sample.at.z);
    }
    std::uint32_t list_at = places.table + 4 * cells;
    for (const auto& list : lists) {
        out.u32(list_at);
        list_at += 4 * static_cast<std::uint32_t>(list.size() + 1);
    }
    for (const auto& list : lists) {
        for (const std::uint32_t point : list) {
            out.u32(point);
        }
        out.u32(0);
    }
}

/// A flag on the left and a board on the right, every so far along the road; `count` gets how
/// many.
Bytes billboard_sprites(const CourseLayout& layout, std::uint32_t& count) {
    ByteWriter sprites;
    for (double along = 20; along < layout.length() - 20; along += kBillboardSpacing) {
        for (const bool right : {false, true}) {
            const std::uint16_t type = right ? 1 : 0;
            const double lateral =
                right ? layout.right_wall(along) + 1.5 : layout.left_wall() - 1.5;
            const Vec3 base = layout.at(along, lateral);
            sprites.u16(type);
            sprites.u16(static_cast<std::uint16_t>(type + 1));
            sprites.f32(base.x);
            sprites.f32(base.y);
            sprites.f32(base.z);
            ++count;
        }
    }
    return sprites.take();
}

/// The two sprite types' sizes and where their corners and colours lie, then the corners, in
/// texels of their pictures, and plain grey colours.
void write_sprite_types(ByteWriter& out, const SpriteType (&types)[2], std::uint32_t corners,
                        std::uint32_t colours) {
    for (std::size_t t = 0; t < 2; ++t) {
        out.f32(types[t].half_width);
        out.f32(types[t].height);
        out.u32(corners + 32 * static_cast<std::uint32_t>(t));
        out.u32(colours + 16 * static_cast<std::uint32_t>(t));
    }
    for (const SpriteType& type : types) {
        const auto u = static_cast<float>(type.columns - 1);
        const auto v = static_cast<float>(type.rows - 1);
        for (const Vec2 corner : {Vec2{0, 0}, Vec2{u, 0}, Vec2{0, v}, Vec2{u, v}}) {
            out.f32(corner.x);
            out.f32(corner.y);
        }
    }
    for (std::size_t t = 0; t < 2; ++t) {
        for (int k = 0; k < 4; ++k) {
            out.u32(0x80808080);
        }
    }
}

}  // namespace

Bytes course_lamps(const CourseLayout& layout) {
    const std::vector<Vec3> posts = lamp_posts(layout);
    const std::size_t per_side = posts.size() / 2;
    ByteWriter out;
    out.text("ZVFX");
    pad_to(out, 16);
    out.u32(1);
    out.u32(24);  // the list table
    out.u32(2);
    const std::size_t first_list = 24 + 4 + 8;
    const std::size_t list_size = 4 + kLampRecordSize * per_side;
    out.u32(static_cast<std::uint32_t>(first_list));
    out.u32(static_cast<std::uint32_t>(first_list + list_size));
    for (std::size_t side = 0; side < 2; ++side) {
        out.u32(static_cast<std::uint32_t>(per_side));
        for (std::size_t k = 0; k < per_side; ++k) {
            const auto phase = static_cast<float>(k % 7) / 7;
            lamp(out, static_cast<std::uint32_t>(side), posts[side * per_side + k], phase);
        }
    }
    return out.take();
}

/// The posts in the order a car passes them, the two sides taking turns: the lamps that light
/// a car are picked around one number of this table, so its neighbours must be the nearby posts.
std::vector<Vec3> lamps_along(const CourseLayout& layout) {
    const std::vector<Vec3> posts = lamp_posts(layout);
    const std::size_t per_side = posts.size() / 2;
    std::vector<Vec3> along;
    for (std::size_t k = 0; k < per_side; ++k) {
        along.push_back(posts[k]);
        along.push_back(posts[per_side + k]);
    }
    return along;
}

RoadTable point_lamps(const CourseLayout& layout) {
    RoadTable table;
    ByteWriter records;
    for (const Vec3 post : lamps_along(layout)) {
        records.u32(1);  // the light set of the lamps
        // The spot axis points from what the lamp lights up to the lamp.
        for (const float value : {0.0f, 1.0f, 0.0f, post.x, post.y, post.z, 1.0f}) {
            records.f32(value);
        }
        ++table.count;
    }
    table.records = records.take();
    return table;
}

void light_road_by_lamps(course::Road& road, const CourseLayout& layout) {
    const std::vector<Vec3> posts = lamps_along(layout);
    road.flags |= course::Road::kLamps;
    for (course::RoadSegment& segment : road.segments) {
        segment.shades.resize(segment.vertices.size(), 0xFFFFFFFF);
        for (std::size_t i = 0; i < segment.vertices.size(); ++i) {
            const Vec3 at = segment.vertices[i];
            const auto nearest = std::ranges::min_element(posts, {}, [&](Vec3 post) {
                const Vec3 d = post - at;
                return d.x * d.x + d.z * d.z;
            });
            const auto lamp = static_cast<std::uint32_t>(nearest - posts.begin());
            segment.shades[i] = (segment.shades[i] & 0xFFFF0000) | lamp;
        }
    }
}

Bytes scenery_visibility(const CourseLayout& layout) {
    // The gantry (node 3) and the flag and the board with their posts (5 to 7) stand by the line.
    const std::vector<std::uint16_t> near_start = {0, 1, 2, 3, 4, 5, 6, 7};
    const std::vector<std::uint16_t> elsewhere = {0, 1, 2, 4};
    const VisibilitySamples seen = visibility_samples(layout);

    // Header, the two sets, the sample points, the cell table and each cell's list.
    const auto set_size = [](const std::vector<std::uint16_t>& set) {
        return static_cast<std::uint32_t>(2 + 2 * set.size() + 2) / 4 * 4;
    };
    VisibilityPlaces places;
    places.second_set = kVisibilitySets + set_size(near_start);
    places.points = places.second_set + set_size(elsewhere);
    places.table = places.points + 16 * static_cast<std::uint32_t>(seen.samples.size());
    ByteWriter out;
    write_visibility_head(out, seen, places.table);
    for (const auto* set : {&near_start, &elsewhere}) {
        out.u16(static_cast<std::uint16_t>(set->size()));
        for (const std::uint16_t group : *set) {
            out.u16(group);
        }
        pad_to(out, (out.size() + 3) / 4 * 4);
    }
    write_visibility_points(out, seen, places);
    return out.take();
}

Bytes pylon_kinds() {
    ByteWriter out;
    out.u32(0);
    out.u32(16);  // the one kind's record
    out.u32(0);   // the end of the table
    pad_to(out, 16);
    out.bytes(pylon_kind());
    pad_to(out, kPylonModelAt);
    out.bytes(pylon_model());
    return out.take();
}

RoadTable pylon_places(const CourseLayout& layout) {
    RoadTable table;
    ByteWriter records;
    // A line of cones along the right of the road, just after the start.
    for (int k = 0; k < 12; ++k) {
        const double along = 25 + 6 * k;
        const Vec3 at = layout.ground(along, layout.half_width() + 1.5);
        records.u16(0);
        for (int i = 0; i < 6; ++i) {
            records.u8(0);
        }
        for (const float value : {at.x, at.y, at.z, 0.0f, 0.0f, 0.0f}) {
            records.f32(value);
        }
        ++table.count;
    }
    table.records = records.take();
    return table;
}

Bytes course_billboards(const CourseLayout& layout) {
    const SpriteType types[] = {{1.4f, 6.4f, 32, 64}, {3.6f, 3.6f, 64, 32}};
    std::uint32_t count = 0;
    const Bytes sprites = billboard_sprites(layout, count);
    const Bytes pictures =
        texture_set_of({flag_picture(), board_picture()}, {.clamp_u = true, .clamp_v = true});

    // Header, group table, types, their corners and colours, the sprites, then the pictures.
    const std::uint32_t groups = kBillboardGroup + 1;
    const std::uint32_t group_table = 40;
    const std::uint32_t type_table = group_table + 4 * groups;
    const std::uint32_t corners = type_table + 16 * 2;
    const std::uint32_t colours = corners + 32 * 2;
    const std::uint32_t sprite_list = colours + 16 * 2;
    const std::uint32_t texture_set = sprite_list + 4 + 16 * count;
    const std::uint32_t aligned_set = (texture_set + 15) / 16 * 16;

    ByteWriter out;
    out.text("BLBd");
    pad_to(out, 16);
    out.u16(static_cast<std::uint16_t>(groups));
    out.u16(0);
    out.u16(2);
    out.u16(0);
    out.u32(group_table);
    out.u32(aligned_set);
    out.u32(0);
    out.u32(type_table);
    for (std::uint32_t group = 0; group < groups; ++group) {
        out.u32(group == kBillboardGroup ? sprite_list : 0);
    }
    write_sprite_types(out, types, corners, colours);
    out.u32(count);
    out.bytes(sprites);
    pad_to(out, aligned_set);
    out.bytes(pictures);
    return out.take();
}

}  // namespace trov::sample
