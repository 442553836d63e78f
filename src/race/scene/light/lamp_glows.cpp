/*
 * Draws the glows and halos of a course's own lamps. `load` reads the styles, the lamp lists and
 * the visibility sets, and has to run before the rest. For each view `add` lets
 * `for_each_candidate` pick the lamps from the lists that are visible from the eye, and gives each
 * one to `add_glow` and `add_halo`, which share `brightness` so that both blink together. `draw`
 * wraps `add` with its own batch and no projection. The blinking follows `time`, which is only
 * read here.
 */
#include "race/scene/light/lamp_glows.h"

#include <algorithm>
#include <cmath>

#include "core/bytes/budget.h"
#include "core/log/log.h"
#include "model/course/env0.h"

namespace trov::race {
namespace {

constexpr std::size_t kStylesOffset = 0xC60;
constexpr std::size_t kStyleSize = 0x40;
// Eight records of 0x40 bytes take 0x200, so the styles end at 0xE60.
constexpr std::size_t kStylesEnd = kStylesOffset + 8 * kStyleSize;
constexpr std::size_t kLampSize = 32;
// Limits the lamps of one view in `for_each_candidate` and sizes the batch in `most_room`, so both
// must use it.
constexpr std::size_t kMostCandidates = 100;
/// Glows are drawn this much nearer than their lamps.
constexpr float kGlowLead = 0.5f;

// A `blink_period` of zero or less gives a steady light.
LampStyle read_style(ByteSpan record) {
    return {.color = read_le<Vec3>(record, 0),
            .intensity = read_f32(record, 12),
            .glow_size = read_f32(record, 16) * 10,
            .halo_size = read_f32(record, 20),
            .halo_strength = read_f32(record, 24),
            .power = read_f32(record, 28),
            .attenuation = read_le<std::array<float, 3>>(record, 32),
            .far = read_f32(record, 44),
            .blink_period = read_f32(record, 52)};
}

/// A list that is cut short keeps the lamps that fit.
std::vector<Lamp> read_list(ByteSpan block, std::size_t offset) {
    std::vector<Lamp> list;
    // A zero offset, or one past the block, gives an empty list. It still takes its place in the
    // table, because the visibility sets name lists by their index.
    const std::size_t count = offset != 0 && fits(block, offset, 4) ? read_u32(block, offset) : 0;
    // The lamps follow the count directly. With a count of 5 but only 100 bytes from the offset to
    // the block's end, 96 are left after the count and 3 lamps are kept.
    for (std::size_t at = offset + 4; list.size() < count && fits(block, at, kLampSize);
         at += kLampSize) {
        // The mask keeps the style within 0 to 7, which matters because `for_each_candidate` uses
        // it as an index without a check.
        list.push_back({read_u32(block, at) & 7, read_le<Vec3>(block, at + 4),
                        read_le<Vec3>(block, at + 16), read_f32(block, at + 28)});
    }
    return list;
}

std::vector<std::vector<Lamp>> read_lists(ByteSpan block) {
    std::vector<std::vector<Lamp>> lists;
    if (block.size() < 24 || !has_magic(block, "ZVFX") || read_u32(block, 16) == 0) {
        return lists;
    }
    const std::size_t table = read_u32(block, 20);
    const std::size_t count = fits(block, table, 4) ? read_u32(block, table) : 0;
    // Several table entries may point at the same list, so the block's size does not bound the
    // total; the budget is charged per list read.
    Budget budget(kParseLimit, "lamp lists too large");
    for (std::size_t at = table + 4; lists.size() < count && fits(block, at, 4); at += 4) {
        lists.push_back(read_list(block, read_u32(block, at)));
        budget.spend(lists.back().size() * kLampSize);
    }
    return lists;
}

}  // namespace

// A lamp that passed the culling, with what was worked out on the way. It points into `lists` and
// `styles`, so it must not outlive a reload.
struct LampGlows::Candidate {
    const Lamp* lamp;
    const LampStyle* style;
    Vec2 slopes;
    Vec2 screen;
    float distance;

    // Both drawing steps divide by this, so `add` skips lamps where it is not above zero: a
    // distance of 0.4 would give -0.1.
    float glow_depth() const { return distance - kGlowLead; }
};

void LampGlows::load(SDL_Renderer* renderer, render::GpuContext* context, ByteSpan lamps,
                     ByteSpan env0, ByteSpan visibility_block, ByteSpan flare_file) {
    // Emptied before the checks, so that an early return leaves no lamps of the last course and
    // `most_room` gives no room.
    lists.clear();
    lamp_count = 0;
    if (!course::is_env0(env0, kStylesEnd) ||
        !course::has_env0_flag(env0, course::env0_flag::lamp_glows)) {
        return;
    }
    for (std::size_t k = 0; k < styles.size(); ++k) {
        styles[k] = read_style(slice(env0, kStylesOffset + k * kStyleSize, kStyleSize));
    }
    lists = read_lists(lamps);
    for (const std::vector<Lamp>& list : lists) {
        lamp_count += list.size();
    }
    // Lists that are all empty count as none, which spares loading the visibility sets, the flare
    // and the sprite.
    if (lamp_count == 0) {
        lists.clear();
        return;
    }
    visibility = course::Visibility::parse(visibility_block);
    flare.load(flare_file);
    if (flare.meshes.empty() && !exists(sprite)) {
        make_sprite(sprite, renderer, context);
    }
    log_message(LogLevel::info, "Lamp glows: %zu lamps in %zu lists, visibility lists %s, flare %s",
                lamp_count, lists.size(), visibility.sets.empty() ? "absent" : "on",
                flare.meshes.empty() ? "missing" : "loaded");
}

// Calls `visit` for at most 100 lamps whose halo may touch the view, in list order. A lamp counts
// even if `visit` then draws nothing, which is what keeps `add` within `most_room`.
template <class Visit>
void LampGlows::for_each_candidate(const GlowView& view, Visit visit) const {
    std::size_t found = 0;
    const auto consider = [&](const Lamp& lamp) {
        const LampStyle& style = styles[lamp.style];
        const Vec3 at = view.matrix.transform_point(lamp.position);
        const float distance = -at.z;
        // Depth along the view is compared with `far`, not the straight-line distance. Nothing at
        // or behind the eye gets to the division below.
        if (found >= kMostCandidates || !(distance > 0) || distance > style.far) {
            return;
        }
        const Vec2 slopes{at.x / distance, at.y / distance};
        const Vec2 screen = to_screen(view.rect, view.frustum, slopes);
        const float radius = to_pixels(view.rect, view.frustum, style.halo_size / distance);
        if (!lies_outside(view.rect, screen, radius)) {
            ++found;
            visit(Candidate{&lamp, &style, slopes, screen, distance});
        }
    };
    // Null means that every list is to be walked; otherwise the set holds the indices of the lists
    // to walk.
    const auto* visible = visibility.visible(view.eye.x, view.eye.y, view.eye.z);
    for (std::size_t i = 0; i < (visible ? visible->size() : lists.size()); ++i) {
        const std::size_t list = visible ? (*visible)[i] : i;
        // The sets and the lists come from separate blocks and may disagree, so an index past the
        // end is passed over.
        if (list < lists.size()) {
            std::ranges::for_each(lists[list], consider);
        }
    }
}

void LampGlows::add(render::ScreenBatch& batch, const SDL_FRect& rect, const render::Mat4& view,
                    Vec3 eye, const render::Frustum& frustum, const BlockedTest& blocked,
                    const render::Mat4* projection) const {
    if (flare.meshes.empty() && !exists(sprite)) {
        return;
    }
    const GlowView target{batch, rect, view, eye, frustum, blocked, projection};
    for_each_candidate(target, [&](const Candidate& seen) {
        if (seen.glow_depth() > 0) {
            add_glow(target, seen);
            add_halo(target, seen);
        }
    });
}

void LampGlows::draw(SDL_Renderer* renderer, const SDL_FRect& rect, const render::Mat4& view,
                     Vec3 eye, const render::Frustum& frustum, const BlockedTest& blocked) const {
    render::ScreenBatch batch;
    batch.rect = rect;
    add(batch, rect, view, eye, frustum, blocked, nullptr);
    render::submit_2d(renderer, batch);
}

render::ScreenBatch::Room LampGlows::most_room() const {
    // With 30 lamps the room is for 30, and from 100 on it stays at 100.
    return flare.glow_room() * std::min(lamp_count, kMostCandidates);
}

float LampGlows::brightness(const Candidate& seen) const {
    float fall_off = distance_fall_off(seen.style->attenuation, seen.distance);
    if (seen.style->blink_period > 0) {
        // The phase counts in whole cycles. With a period of 2 and a phase of 0, time 0.5 is a
        // quarter cycle and gives full light, and time 1.5 is three quarters and gives none.
        const double cycles = time / seen.style->blink_period + seen.lamp->phase;
        fall_off = static_cast<float>(fall_off * (0.5 + 0.5 * std::sin(6.2831853 * cycles)));
    }
    return fall_off * seen.style->intensity;
}

void LampGlows::add_glow(const GlowView& view, const Candidate& seen) const {
    const LampStyle& style = *seen.style;
    float facing = 1;
    // Rounded first, so a power of 0.4 counts as 0 and the lamp glows the same to all sides.
    if (const float power = std::round(style.power); power != 0) {
        const Vec3 sight = seen.lamp->position - view.eye;
        const float reach = length(sight);
        facing = 0;
        if (reach > 0) {
            // Positive when the lamp's direction runs the same way as the line from the eye to the
            // lamp. A negative one returns before the nine sight tests below; with a power of 2,
            // 0.5 gives 0.25.
            const float cosine = dot(seen.lamp->direction, sight) / reach;
            if (cosine < 0) {
                return;
            }
            facing = std::pow(cosine, power);
        }
    }
    const float shown = box_visibility(seen.screen.x, seen.screen.y, seen.distance, view.rect,
                                       view.frustum, view.matrix, view.eye, view.blocked);
    if (shown <= 0) {
        return;
    }
    const Vec3 tint = style.color * (facing * brightness(seen));
    const float depth = seen.glow_depth();
    if (!flare.meshes.empty()) {
        // Multiplying the slopes by the nearer depth keeps the lamp's place on the screen: a slope
        // of 0.2 at depth 9.5 gives 1.9, which divides back to 0.2.
        flare.add(view.batch, view.frustum, view.rect, seen.slopes.x * depth, seen.slopes.y * depth,
                  depth, style.glow_size, tint, shown);
    } else {
        const float half = to_pixels(view.rect, view.frustum, style.glow_size * 1.17f / depth);
        // The screen position holds at any depth, so only the size uses the lead. `add_sprite`
        // takes no alpha, so the visibility goes into the colour.
        add_sprite(view.batch, sprite, seen.screen.x, seen.screen.y, half, half,
                   whole_bytes(tint * shown));
    }
}

void LampGlows::add_halo(const GlowView& view, const Candidate& seen) const {
    const LampStyle& style = *seen.style;
    const float depth = seen.glow_depth();
    const float radius = to_pixels(view.rect, view.frustum, style.halo_size / depth);
    // Written as a negated whole so that a NaN in any of the values also leaves the halo out.
    if (!(style.halo_size > 0 && style.halo_strength > 0 && seen.distance > 1 && radius > 0.5f)) {
        return;
    }
    float z = 1;
    if (view.projection) {
        // The test ends where the halo is drawn, not at the lamp: at distance 10 that is 0.95 of
        // the way. One ray decides for the whole halo, so the alpha below is simply 1.
        z = halo_depth(*view.projection, depth);
    } else if (view.blocked(view.eye, mix(view.eye, seen.lamp->position, depth / seen.distance))) {
        return;
    }
    const Vec3 tint = style.color * (brightness(seen) * style.halo_strength * 0.5f);
    Flare::add_mesh(Flare::disc_mesh(), view.batch, view.frustum, view.rect, seen.slopes.x * depth,
                    seen.slopes.y * depth, depth, style.halo_size, style.halo_size, tint, 1, z);
}

}  // namespace trov::race
