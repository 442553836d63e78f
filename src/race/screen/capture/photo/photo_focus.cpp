// What photo mode aims at: the car the race camera follows, what lies under the crosshair, the
// focus distance and whether the camera pans with a car or rides on it.

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "core/log/log.h"
#include "race/camera/camera_rig.h"
#include "race/clock/interpolate.h"
#include "race/scene/car/car_visual.h"
#include "race/scene/course/course_scene.h"
#include "race/screen/capture/photo/photo_mode.h"
#include "sim/field/race_field.h"
#include "sim/field/race_vehicle.h"

namespace trov::race_screen {
namespace {

constexpr float kFarthest = 3000;
constexpr float kCarReach = 6;  ///< How far from the ray a car may lie and still be tested.

int opponent_count(const CaptureRace& race) {
    return race.field ? race.field->opponents().count() : 0;
}

// Completes the log line in `resolve_follow`, as in "panning with car 2" or "still, no car 0".
const char* follow_text(race::PhotoMode mode) {
    switch (mode) {
    case race::PhotoMode::panning:
        return "panning with";
    case race::PhotoMode::fixed_to_car:
        return "fixed to";
    default:
        return "still, no";
    }
}

/// The nearest hit of a ray on a car's own body, or none when it passes by.
std::optional<float> car_hit(const race::CarVisual& visual, const sim::VehicleState& state,
                             const sim::VehicleSetup& setup, Vec3 origin, Vec3 forward,
                             float best) {
    // Moves the ray into the car's body space, so the body's triangles need not be transformed.
    const render::Mat4 to_body = render::inverse(visual.body_matrix(state, setup));
    const Vec3 start = to_body.transform_point(origin);
    const Vec3 end = to_body.transform_point(origin + forward * best);
    const float span = length(end - start);
    if (span < 0.001f) {
        return std::nullopt;
    }
    const float hit = visual.occluder().nearest(start, (end - start) / span, span);
    if (hit >= span) {
        return std::nullopt;
    }
    // Scales the hit back by its share of the ray, which holds even if the body matrix scales: 50
    // along a span of 200, with `best` 100, is 25.
    return best * hit / span;
}

/// Whether a car lies near enough the ray, in front of the camera, to be worth testing.
bool near_ray(Vec3 car, Vec3 origin, Vec3 forward, float best) {
    const float along = dot(car - origin, forward);
    // A car's position may lie beyond the best hit while its body reaches nearer: with `best` at
    // 40, a car 45 along is still tested and one at 47 is not.
    if (along < 0 || along > best + kCarReach) {
        return false;
    }
    return length(car - origin - forward * along) <= kCarReach;
}

}  // namespace

int PhotoMode::followed(const CaptureRace& race) const {
    const int target = race.camera_target;
    // Cars are numbered with the player as 0 and opponents from 1, so target 2 gives car 3; a
    // target out of range falls back to the player.
    return target >= 0 && target < opponent_count(race) ? target + 1 : 0;
}

sim::VehicleState PhotoMode::opponent_now(const CaptureRace& race, int opponent) const {
    // While a sample is drawn, the car stands at that sample's time instead of between the last
    // two ticks.
    if (sampling_) {
        return car_at(race, opponent + 1, sample_time_);
    }
    // A sample's own fraction, when set, takes precedence over the race's.
    const float f = sample_alpha_.value_or(race.fraction);
    return race::interpolate(race.field->opponents().prev_state(opponent),
                             race.field->opponents().state(opponent), f);
}

sim::VehicleState PhotoMode::followed_state(const CaptureRace& race) const {
    const int car = followed(race);
    if (car == 0) {
        return race.drawn_state;
    }
    return race::interpolate(race.field->opponents().prev_state(car - 1),
                             race.field->opponents().state(car - 1), race.fraction);
}

float PhotoMode::focus_distance(const CaptureRace& race) const {
    // A set distance wins even without a camera; otherwise the focus is measured afresh from the
    // followed car at each call.
    if (const std::optional<float> set = focus_.distance()) {
        return *set;
    }
    if (!camera_) {
        return 0;
    }
    return length(followed_state(race).position - camera_->position);
}

// Looks for the nearest thing along the camera's forward ray, the course first and then the cars.
// Each hit shortens `best`, so a later car counts only if it is nearer: course at 50, player at 30
// and first opponent at 20 give distance 20 and car 1.
std::optional<PhotoMode::Hit> PhotoMode::hit(const CaptureRace& race) const {
    if (!camera_) {
        return std::nullopt;
    }
    const Vec3 origin = camera_->position;
    const Vec3 forward = camera_->forward();
    // Without course triangles this stays at the limit, so cars are still tested over the full
    // range.
    float best = kFarthest;
    if (race.scene && !race.scene->occluder.triangles.empty()) {
        best = race.scene->occluder.nearest(origin, forward, kFarthest);
    }
    int car = -1;
    const auto test = [&](const race::CarVisual* visual, const sim::VehicleState& state,
                          const sim::VehicleSetup& setup, int number) {
        if (!visual || visual->occluder().triangles.empty() ||
            !near_ray(state.position, origin, forward, best)) {
            return;
        }
        if (const std::optional<float> d = car_hit(*visual, state, setup, origin, forward, best)) {
            best = *d;
            car = number;
        }
    };
    if (race.player) {
        test(race.player_visual, frozen_player_state_, race.player->setup(), 0);
    }
    // The number of visuals may differ from the number of opponents, so the smaller bounds both
    // lookups. Without a field the count is 0 and the loop never reads it.
    const int opponents = std::min(opponent_count(race), race.opponent_visuals.size());
    for (int i = 0; i < opponents; ++i) {
        test(race.opponent_visuals.at(i), opponent_now(race, i), race.field->opponents().setup(i),
             i + 1);
    }
    // Nothing shortened the ray, so neither course nor car was hit.
    if (best >= kFarthest) {
        return std::nullopt;
    }
    return Hit{best, car};
}

std::string PhotoMode::focus_on_hit(const CaptureRace& race) {
    const std::optional<Hit> found = hit(race);
    // A miss leaves the old focus and follow mode as they were. It also covers a null camera, so
    // `camera_` can be used below.
    if (!found) {
        return "Nothing under the crosshair to focus on";
    }
    focus_.set(found->distance, found->car);
    // Must come after `focus_.set`, because it reads the focused car to choose the follow mode.
    resolve_follow(race);
    camera_->still_time = 0;
    save_requested_ = false;
    apply_view(race);
    char text[64];
    std::snprintf(text, sizeof text, "Focus %.1f m%s", double{found->distance},
                  found->car >= 0 ? " (a car)" : "");
    return text;
}

// Needs a camera. Being fixed to a car wins over the focus; otherwise a focused car means panning,
// and focus on the course or none means still.
void PhotoMode::resolve_follow(const CaptureRace& race) {
    const auto follow = static_cast<race::PhotoFollow>(camera_->follow);
    race::PhotoMode mode = race::PhotoMode::still;
    if (follow == race::PhotoFollow::fixed_to_car) {
        mode = race::PhotoMode::fixed_to_car;
    } else if (focus_.car() >= 0) {
        mode = race::PhotoMode::panning;
    }
    // With no car in focus, the one the race camera follows is used, so a fixed camera still has a
    // car to ride on.
    const int car = focus_.car() >= 0 ? focus_.car() : followed(race);
    // Called again with the same result, it stops here and the log records only changes.
    if (mode == follow_mode_ && car == followed_car_) {
        return;
    }
    follow_mode_ = mode;
    followed_car_ = car;
    const std::string name(race::photo_follow_name(follow));
    log_message(LogLevel::info, "Photo mode: %s, %s car %d", name.c_str(), follow_text(mode), car);
}

}  // namespace trov::race_screen
