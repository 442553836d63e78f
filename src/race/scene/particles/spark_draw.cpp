/*
 * Draws live sparks as flat streaks turned to the camera. add_items blends a spark's position
 * between two ticks, moves it into view space and hands it to follow, which takes the streak's
 * tail from the slot's trail and records the new sample. write_quad then widens the line into four
 * corners and puts them back into the world. The trails last from frame to frame and rely on a
 * clock that does not run backwards; a step back clears them.
 */
#include "race/scene/particles/spark_draw.h"

#include <algorithm>
#include <cmath>

#include "core/color/rgba.h"
#include "core/log/log.h"
#include "race/scene/common/effect_model.h"
#include "sim/record/particles/sparks.h"

namespace trov::race {
namespace {

using ee::to_host;

constexpr std::size_t kVertices = 4 * SparkDraw::kSlots;

/// The colour a spark cools through, hottest first.
struct Key {
    Vec3 color;
    float life = 0;
};

constexpr std::array<Key, 4> kKeys = {Key{{1.0f, 0.599999f, 0.199999f}, 0.8f},
                                      Key{{0.999998f, 0.499998f, 0}, 0.399998f},
                                      Key{{0.799998f, 0, 0}, 0.149998f}, Key{{0.199999f, 0, 0}, 0}};
// Its bytes 127, 76 and 25 are what ramp_byte makes of the first key's colour, so nothing jumps
// where the ramp begins.
constexpr std::uint32_t kHottest = 0x7F194C7F;

/// Two triangles per streak, which share the edge from its tail's second corner to its head.
std::vector<std::uint32_t> streak_indices() {
    std::vector<std::uint32_t> indices;
    for (std::uint32_t o = 0; o < kVertices; o += 4) {
        indices.insert(indices.end(), {o, o + 1, o + 2, o + 2, o + 1, o + 3});
    }
    return indices;
}

Vec3 host_point(const sim::exact::Vec3& p) {
    return {to_host(p.x), to_host(p.y), to_host(p.z)};
}

std::uint8_t ramp_byte(float value) {
    return static_cast<std::uint8_t>(static_cast<std::int32_t>(value * 127.5f));
}

/// Back to full intensity, and opaque.
std::uint32_t full_scale(std::uint32_t colour) {
    const auto doubled = [&](int channel) {
        return static_cast<std::uint8_t>(std::min(2 * rgba_channel(colour, channel), 255));
    };
    return pack_rgba(doubled(0), doubled(1), doubled(2), 255);
}

/// From the view back to the world, for a view that only turns and moves.
Vec3 to_world(const render::Mat4& view, Vec3 v) {
    const Vec3 moved = v - view.column(3);
    return render::xyz(view.row(0)) * moved.x + render::xyz(view.row(1)) * moved.y +
           render::xyz(view.row(2)) * moved.z;
}

}  // namespace

std::uint32_t spark_colour(float life) {
    if (life > kKeys[0].life) {
        return kHottest;
    }
    const std::size_t hotter = life > kKeys[1].life ? 0 : life > kKeys[2].life ? 1 : 2;
    if (!(life > kKeys[3].life)) {
        return 0;
    }
    const Key& hot = kKeys[hotter];
    const Key& cool = kKeys[hotter + 1];
    // t runs from 0 at the hotter key to 1 at the cooler one. A life of 0.6 lies halfway between
    // the first two keys: green is 0.55 * 127.5, cut to 70, and blue 0.1 * 127.5, cut to 12.
    const float t = (hot.life - life) / (hot.life - cool.life);
    const auto channel = [&](float a, float b) { return ramp_byte(a * (1 - t) + b * t); };
    return pack_rgba(channel(hot.color.x, cool.color.x), channel(hot.color.y, cool.color.y),
                     channel(hot.color.z, cool.color.z), ramp_byte((1 - t) + t));
}

void SparkDraw::Trail::add(double at, Vec3 where) {
    if (count == kSamples) {
        std::shift_left(time.begin(), time.end(), 1);
        std::shift_left(position.begin(), position.end(), 1);
        --count;
    }
    time[count] = at;
    position[count] = where;
    ++count;
}

Vec3 SparkDraw::Trail::at(double when, Vec3 head, double head_time) const {
    // k ends on the first sample later than the wanted time. With none at or before that time k
    // would stay 0 and the last line would read before the array, so follow asks only for times
    // after the oldest sample.
    std::size_t k = 0;
    while (k < count && !(time[k] > when)) {
        ++k;
    }
    const auto between = [&](double t0, Vec3 p0, double t1, Vec3 p1) {
        const auto t = static_cast<float>((when - t0) / std::max(t1 - t0, 1e-9));
        return p0 + (p1 - p0) * t;
    };
    if (k == count) {
        return between(time[count - 1], position[count - 1], head_time, head);
    }
    return between(time[k - 1], position[k - 1], time[k], position[k]);
}

bool SparkDraw::load(render::GpuContext& context, ByteSpan pictures) {
    model.reset();
    clear();
    if (pictures.empty()) {
        return false;
    }
    try {
        Tex1::Image picture = effect_picture(pictures, 0);
        for (std::uint32_t& pixel : picture.rgba) {
            pixel |= kAlphaMask;
        }
        scene::Texture texture = clamped_texture("particle", std::move(picture));
        texture.no_mips = true;
        scene::Model sparks =
            single_mesh_model("sparks", uncullable_vertices(kVertices), streak_indices(),
                              kEffectFlags | scene::kAdd, {std::move(texture)});
        sparks.meshes[0].name = "streaks";
        model = std::make_unique<render::GpuModel>(context, sparks);
        vertices = std::move(sparks.meshes[0].vertices);
    } catch (const std::exception& error) {
        log_message(LogLevel::warning, "Sparks: race/particle.img: %s", error.what());
        model.reset();
        return false;
    }
    return true;
}

void SparkDraw::clear() {
    for (Trail& trail : trails) {
        trail = {};
    }
    last_time = -1;
}

std::optional<Vec3> SparkDraw::follow(Trail& trail, double now, Vec3 head) const {
    const double oldest = trail.time[0];
    const std::size_t newest = trail.count - 1;
    const bool same_moment = now <= trail.time[newest];
    std::optional<Vec3> tail;
    if (now <= oldest) {
        if (!same_moment) {
            trail.add(now, head);
        } else {
            trail.position[newest] = head;
        }
        return std::nullopt;
    }
    // The tail lies one tick back. With samples at 10.0 and 10.5 and now at 11.25, it is halfway
    // between the two, at 10.25. A trail that spans less than a tick gives its oldest sample
    // instead. The tail is read before add runs, because add drops the oldest sample of a full
    // trail.
    tail = now - 1 <= oldest ? trail.position[0] : trail.at(now - 1, head, now);
    // Frames at an unchanged time overwrite the newest sample, so a standing clock does not fill
    // the trail with copies.
    if (same_moment) {
        trail.position[newest] = head;
    } else {
        trail.add(now, head);
    }
    return tail;
}

void SparkDraw::add_items(std::vector<render::DrawItem>& items, const sim::exact::Sparks& pool,
                          const render::Mat4& view, float fraction, bool reset) {
    if (!model) {
        return;
    }
    // The unsigned step keeps the count rising past the signed limit, and a double holds all 32
    // bits together with the fraction.
    const double now =
        fraction + static_cast<double>(static_cast<std::uint32_t>(pool.update_count));
    if (reset || now < last_time) {
        clear();
    }
    last_time = now;

    std::size_t streaks = 0;
    for (int slot = pool.active_head; slot >= 0 && slot < sim::exact::Sparks::kSlots;
         slot = pool.slots[slot].next) {
        const sim::exact::Spark& spark = pool.slots[slot];
        Trail& trail = trails[slot];
        // A slot taken over by another spark starts a new trail, or the streak would stretch from
        // where the old spark was last seen.
        if (trail.id != spark.serial) {
            trail = {.id = spark.serial};
        }
        const Vec3 previous = host_point(spark.prev_pos);
        const Vec3 place = previous + (host_point(spark.pos) - previous) * fraction;
        const Vec3 head = view.transform_point(place);
        // follow needs at least one sample to look at, so a spark's first frame records one and
        // draws nothing.
        if (trail.count == 0) {
            trail.add(now, head);
            continue;
        }
        const std::optional<Vec3> tail = follow(trail, now, head);
        const std::uint32_t colour = spark_colour(to_host(spark.life));
        if (tail && colour != 0) {
            write_quad(streaks++, *tail, head, to_host(spark.size), full_scale(colour), view);
        }
    }
    if (streaks == 0) {
        return;
    }
    // The index buffer covers every quad, so the spare ones are folded onto one corner of the
    // first streak, where they have no area.
    for (std::size_t i = 4 * streaks; i < vertices.size(); ++i) {
        vertices[i].position = vertices[0].position;
        vertices[i].colour = 0;
    }
    model->update_vertices(vertices);
    items.push_back({.model = model.get(), .no_cull = true});
}

void SparkDraw::write_quad(std::size_t quad, Vec3 tail, Vec3 head, float width,
                           std::uint32_t colour, const render::Mat4& view) {
    const Vec2 d{head.x - tail.x, head.y - tail.y};
    std::array<Vec3, 4> corners;
    // A spark moving straight along the line of sight has no direction in x and y, and the other
    // branch would divide by zero.
    if (d == Vec2{}) {
        corners = {tail + Vec3{-width, width, 0}, tail + Vec3{-width, -width, 0},
                   tail + Vec3{width, -width, 0}, tail + Vec3{width, width, 0}};
    } else {
        // u runs along the streak and v across it, both as long as width. For d = (3, 4) and a
        // width of 1 they are (0.6, 0.8) and (-0.8, 0.6), so a streak 5 long becomes a quad 7 long
        // and 2 wide.
        const Vec2 u2 = d * (width / length(d));
        const Vec3 u{u2.x, u2.y, 0};
        const Vec3 v{-u2.y, u2.x, 0};
        corners = {tail - u + v, tail - u - v, head + u + v, head + u - v};
    }
    constexpr std::array<scene::Float2, 4> kUv = {{{0, 0}, {1, 0}, {0, 1}, {1, 1}}};
    const Vec3 backwards = render::xyz(view.row(2));
    for (std::size_t k = 0; k < corners.size(); ++k) {
        const Vec3 world = to_world(view, corners[k]);
        vertices[4 * quad + k] = {
            {world.x, world.y, world.z}, {backwards.x, backwards.y, backwards.z}, kUv[k], colour};
    }
}

}  // namespace trov::race
