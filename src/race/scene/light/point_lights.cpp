/*
 * Reads a road block's lamp table and ranks the lamps near a lit point by how strongly they reach
 * it. `load` fills `lamps` once per course, and the queries then only read it. Each query takes a
 * window of neighbours in the table around `index`, weighs them with the light sets in `SunParams`
 * and sorts them. `select` cuts that list down for lighting a car, while `reflection_discs` goes
 * through all of it, so a lamp too weak to light the car can still be reflected.
 */
#include "race/scene/light/point_lights.h"

#include <algorithm>
#include <cmath>

#include "core/maths/numeric.h"

namespace trov::race {
namespace {

constexpr std::size_t kHeaderSize = 96;
constexpr std::size_t kModeOffset = 33;
constexpr std::size_t kCountOffset = 88;
constexpr std::size_t kRecordsOffset = 92;
constexpr std::size_t kRecordSize = 32;
constexpr std::size_t kMostLamps = 4096;
constexpr int kCandidates = static_cast<int>(LampCandidates::kMost);
constexpr std::size_t kLightsPerCar = 4;

// A directional lamp weighs 1 wherever the point is. For others the weight is one over the
// attenuation: constant 1, linear 0 and quadratic 0.01 at distance 10 give 1 / 2 = 0.5, which a
// cone then narrows.
SelectedLamp weigh(const CoursePointLights::Lamp& lamp, const SunParams::CarLight& set,
                   Vec3 point) {
    if (lamp.kind == 0) {
        return {.dir = normalize(lamp.pos), .weight = 1};
    }
    const Vec3 to_lamp = lamp.pos - point;
    const float d = length(to_lamp);
    // A point on top of the lamp has no direction to it, so straight up stands in and the division
    // by zero is avoided.
    const Vec3 dir = d > 0.0001f ? to_lamp / d : Vec3{0, 1, 0};
    const float attenuation = set.atten_quad * d * d + set.atten_linear * d + set.atten_const;
    float weight = attenuation > 0.000001f ? 1 / attenuation : 0;
    if (set.spot_angle != SunParams::CarLight::kNoCone) {
        const float cosine = std::max(dot(lamp.axis, dir), 0.0f);
        const bool in_cone = std::cos(radians(set.spot_angle)) <= cosine;
        weight = in_cone ? weight * std::pow(cosine, set.spot_power) : 0;
    }
    // A zero weight times an infinite power is not a number, and that would compare false with
    // everything and upset the sort.
    return {.dir = dir, .weight = std::isnan(weight) ? 0 : weight};
}

}  // namespace

// An insertion sort, which keeps equal weights in their order as a stable sort does, in place:
// a stable sort of the library takes a buffer every call.
void LampCandidates::sort_by_weight() {
    for (std::size_t i = 1; i < count_; ++i) {
        const SelectedLamp lamp = lamps_[i];
        std::size_t at = i;
        // The strict comparison stops at an equal weight, so the earlier lamp stays ahead.
        for (; at > 0 && lamps_[at - 1].weight < lamp.weight; --at) {
            lamps_[at] = lamps_[at - 1];
        }
        lamps_[at] = lamp;
    }
}

// With 20 lamps, index 2 gives 2 - 4 = -2, which wraps to 18, so the window runs 18, 19, 0 and on
// to 6.
int first_candidate(int index, int count) {
    return wrap_index(wrap_index(index, count) - kCandidates / 2, count);
}

void CoursePointLights::load(ByteSpan road_block) {
    lamps.clear();
    // Set from the header alone: it stays true with an empty list when the table is refused below.
    on = road_block.size() >= kHeaderSize && has_magic(road_block, "ZVRW") &&
         road_block[kModeOffset] == 1;
    if (!on) {
        return;
    }
    const std::size_t count = read_u32(road_block, kCountOffset);
    const std::size_t offset = read_u32(road_block, kRecordsOffset);
    // The cap bounds the table to 4096 * 32 = 131072 bytes before its extent is tested against the
    // block.
    if (count > kMostLamps || !fits(road_block, offset, count * kRecordSize)) {
        return;
    }
    for (std::size_t i = 0; i < count; ++i) {
        const ByteSpan record = slice(road_block, offset + i * kRecordSize, kRecordSize);
        // The mask keeps the set within 0 to 3, as the queries index `car_lights` with it
        // unchecked.
        lamps.push_back({read_s32(record, 0) & 3, read_le<Vec3>(record, 4),
                         read_le<Vec3>(record, 16), read_f32(record, 28)});
    }
}

LampCandidates CoursePointLights::candidates(const SunParams& params, Vec3 point, int index) const {
    const auto count = static_cast<int>(lamps.size());
    const int first = first_candidate(index, count);
    LampCandidates found;
    // A table shorter than the window is gone round once, so no lamp is taken twice. The limit
    // also keeps `push_back`, which checks nothing, within its array.
    for (int i = 0; i < std::min(count, kCandidates); ++i) {
        const int number = (first + i) % count;
        const Lamp& lamp = lamps[number];
        SelectedLamp added = weigh(lamp, params.car_lights[lamp.set], point);
        added.set = lamp.set;
        added.lamp = number;
        found.push_back(added);
    }
    found.sort_by_weight();
    return found;
}

LampCandidates CoursePointLights::select(const SunParams& params, Vec3 point, int index) const {
    LampCandidates found = candidates(params, point, index);
    found.keep_first(kLightsPerCar);
    return found;
}

std::vector<ReflectionDisc> CoursePointLights::reflection_discs(const SunParams& params, Vec3 point,
                                                                int index) const {
    std::vector<ReflectionDisc> discs;
    for (const SelectedLamp& candidate : candidates(params, point, index)) {
        const Lamp& lamp = lamps[candidate.lamp];
        // Directional lamps have no place to reflect and use up none of the room. As the list is
        // sorted, the discs kept are the strongest.
        if (lamp.kind != 0 && discs.size() < ReflectionDisc::kMost) {
            const SunParams::CarLight& set = params.car_lights[lamp.set];
            discs.push_back({lamp.pos, set.disc_color, std::sqrt(std::max(candidate.weight, 0.0f)),
                             set.disc_radius});
        }
    }
    return discs;
}

}  // namespace trov::race
