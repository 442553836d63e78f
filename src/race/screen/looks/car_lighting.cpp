/*
 * Works out, car by car, the light records and shadow values that a view's car looks carry.
 * `begin_view` must run first: it stores the sources, turns the view's options into a base record
 * and makes the old records free for reuse. `light` then takes either the lamp path, which builds
 * a record from the chosen lamps, or the daylight path, which scales a copy of the base record by
 * the road's shade. Looks receive pointers into the record pool, so they must be drawn before the
 * next `begin_view`.
 */
#include "race/screen/looks/car_lighting.h"

#include <algorithm>

#include "core/log/log.h"

#include "race/scene/course/road_shade.h"
#include "race/scene/light/point_lights.h"
#include "race/scene/light/sun_params.h"
#include "render/draw/draw_options.h"
#include "sim/view/vehicle_state.h"

namespace trov::race_screen {
namespace {

/// The road under a wheel is looked for up to this far above it.
constexpr float kShadeReach = 1;
/// The debug line is written for the first of the player's car's looks and every 120th after.
constexpr std::uint64_t kShadeLogEvery = 120;

race::RoadShade shade_under(const course::Road& road, const sim::WheelState& wheel) {
    // The search starts above the contact point, so a wheel slightly sunk into the road still
    // finds it.
    return race::road_shade(road, wheel.contact.x, wheel.contact.z, wheel.contact.y + kShadeReach,
                            true);
}

Vec3 times(Vec3 a, Vec3 b) {
    return {a.x * b.x, a.y * b.y, a.z * b.z};
}

}  // namespace

render::ItemLights lights_of_options(const render::DrawOptions& options) {
    render::ItemLights lights;
    // Slot 0 is the sun, and up to three further lights follow. A `light_count` of 5 is clamped to
    // 3 and gives 4 lights, with `light_dir[0]` landing in slot 1.
    lights.count = 1 + std::clamp(options.light_count, 0, 3);
    lights.ambient = options.ambient;
    lights.dir[0] = normalize(options.sun_dir);
    lights.diffuse[0] = options.diffuse;
    lights.specular[0] = options.specular;
    for (int i = 1; i < lights.count; ++i) {
        lights.dir[i] = options.light_dir[i - 1];
        lights.diffuse[i] = options.light_diffuse[i - 1];
        lights.specular[i] = options.light_specular[i - 1];
    }
    return lights;
}

void CarLighting::begin_view(const Sources& sources, const render::DrawOptions& options) {
    sources_ = sources;
    view_lights_ = lights_of_options(options);
    // Records are kept for reuse, so looks of the previous view would now see their lights
    // overwritten.
    records_used_ = 0;
}

render::ItemLights& CarLighting::next_record(const render::ItemLights& lights) {
    if (records_used_ == records_.size()) {
        // Growing a deque at its end leaves references to its elements valid, so looks already
        // filled in this view keep their records.
        records_.push_back(lights);
    } else {
        records_[records_used_] = lights;
    }
    return records_[records_used_++];
}

std::uint32_t CarLighting::lamp_index(const sim::VehicleState& state, int car) {
    const auto slot = static_cast<std::size_t>(std::max(car, 0));
    if (shade_index_.size() <= slot) {
        shade_index_.resize(slot + 1, 0);
    }
    if (sources_.road) {
        const race::RoadShade under = shade_under(*sources_.road, state.wheels[0]);
        // When the wheel finds no road, the car keeps the last lamp found for it, or 0 if there
        // was none yet.
        if (under.found) {
            shade_index_[slot] = static_cast<std::uint16_t>(under.lamp);
        }
    }
    return shade_index_[slot];
}

void CarLighting::light(race::CarLook& look, const sim::VehicleState& state, int car) {
    // Without a valid sun and a road the look is left exactly as the caller filled it.
    if (!sources_.sun || !sources_.sun->valid || !sources_.road) {
        return;
    }
    const race::CoursePointLights* lamps = sources_.lamps;
    if (lamps && lamps->on && !lamps->lamps.empty()) {
        lamplight(look, state, car);
    } else {
        daylight(look, state, car);
    }
}

void CarLighting::log_shade(float sunlit, float light, Vec3 colour, float strength) {
    // The counter rises before the test, so calls 1, 121, 241 and so on write a line.
    if (++shade_logs_ % kShadeLogEvery != 1) {
        return;
    }
    log_message(LogLevel::info, "road shade a %.2f b %.2f -> light %.2f %.2f %.2f F %.2f", sunlit,
                light, colour.x, colour.y, colour.z, strength);
}

void CarLighting::daylight(race::CarLook& look, const sim::VehicleState& state, int car) {
    const race::SunParams& sun = *sources_.sun;
    float sunlit = 0;
    float light = 0;
    int hits = 0;
    for (const sim::WheelState& wheel : state.wheels) {
        const race::RoadShade under = shade_under(*sources_.road, wheel);
        if (under.found) {
            sunlit += under.sun;
            light += under.light;
            ++hits;
        }
    }
    const bool logged = sources_.debug && car == 0;
    // With no wheel over the road there is no shade to average: the car gets the full sunlit
    // shadow and its look's lights stay untouched.
    if (hits == 0) {
        look.shadow_strength = sun.car_shadow_lit;
        if (logged) {
            log_shade(0, 0, Vec3{1, 1, 1}, look.shadow_strength);
        }
        return;
    }
    // The average covers only wheels that found road: sun values 1, 1 and 0 from three wheels give
    // 0.67, whatever the fourth does.
    sunlit /= static_cast<float>(hits);
    light /= static_cast<float>(hits);
    const float dark = sun.car_shadow_shaded;
    // Sunlight blends between the shaded and the lit strength, and the light then scales the
    // result. With 0.4 shaded, 0.8 lit, `sunlit` 0.5 and `light` 1 the strength is 0.6.
    look.shadow_strength = light * (dark + (sun.car_shadow_lit - dark) * sunlit);
    const Vec3 colour = sun.light_scale(sunlit, light);
    if (logged) {
        log_shade(sunlit, light, colour, look.shadow_strength);
    }
    // A scale of one changes nothing, so no record is spent on it.
    if (colour == Vec3{1, 1, 1}) {
        return;
    }
    render::ItemLights& record = next_record(view_lights_);
    record.ambient = times(record.ambient, colour);
    for (int i = 0; i < record.count; ++i) {
        record.diffuse[i] = times(record.diffuse[i], colour);
        record.specular[i] = times(record.specular[i], colour);
    }
    look.lights = &record;
}

void CarLighting::lamplight(race::CarLook& look, const sim::VehicleState& state, int car) {
    const race::SunParams& sun = *sources_.sun;
    const auto index = static_cast<int>(lamp_index(state, car));
    const race::LampCandidates chosen = sources_.lamps->select(sun, state.position, index);
    // Starts from a default record instead of `view_lights_`, so the view's own sun does not carry
    // over into the lamplight.
    render::ItemLights& record = next_record({});
    record.ambient = sun.car_ambient;
    look.shadow_light_count = 0;
    for (const race::SelectedLamp& lamp : chosen) {
        const race::SunParams::CarLight& set = sun.car_lights[static_cast<std::size_t>(lamp.set)];
        // The record and the look's shadow arrays share this slot, which keeps each shadow matched
        // to its lamp.
        const auto slot = static_cast<std::size_t>(record.count);
        record.ambient += set.ambient * lamp.weight;
        record.dir[slot] = lamp.dir;
        record.diffuse[slot] = set.diffuse * lamp.weight;
        record.specular[slot] = set.specular * lamp.weight;
        // Each lamp throws the car's shadow away from itself.
        const float reach = sun.shadow_length;
        // The direction is flattened onto the ground: `lamp.dir.x` 0.6 with a length of 2 gives
        // -1.2.
        look.shadow_dirs[slot] = {-lamp.dir.x * reach, 0, -lamp.dir.z * reach};
        look.shadow_alphas[slot] = set.light_spare * lamp.weight;
        ++record.count;
        ++look.shadow_light_count;
    }
    // If no lamp was chosen, the look keeps the lights it came with and has no lamp shadows.
    if (record.count > 0) {
        look.lights = &record;
    }
}

}  // namespace trov::race_screen
