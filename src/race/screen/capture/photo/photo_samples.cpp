// Photo mode's samples: the cars at a moment of the shutter, the
// course's animations at that moment, the lens, and the texts that describe the picture.

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "race/camera/camera_rig.h"
#include "race/clock/interpolate.h"
#include "race/scene/car/car_visual.h"
#include "race/scene/course/course_scene.h"
#include "race/screen/capture/car_history.h"
#include "race/screen/capture/photo/photo_mode.h"
#include "sim/field/race_field.h"
#include "sim/field/race_vehicle.h"

namespace trov::race_screen {
namespace {

// A sample's time counts in ticks from the last state: 0 is that state and -1 the one before it.
// This turns it into a fraction between just those two, so -0.25 gives 0.75 and anything older,
// such as -3, stays at 0.
float tick_fraction(float t) {
    return std::clamp(t + 1, 0.0f, 1.0f);
}

// The stored index is clamped before it reaches the table, so a value out of range shows the first
// or last speed.
std::string shutter_name(std::int32_t shutter) {
    const auto i = static_cast<std::size_t>(
        std::clamp<std::int32_t>(shutter, 0, race::kShutterDenominators.size() - 1));
    return "1/" + std::to_string(race::kShutterDenominators[i]) + " s";
}

std::string f_stop_text(int aperture) {
    const auto i = static_cast<std::size_t>(std::clamp<int>(aperture, 0, race::kFStops.size() - 1));
    char text[16];
    // %g drops trailing zeros: a stop of 8 reads "f/8" and one of 2.8 reads "f/2.8".
    std::snprintf(text, sizeof text, "f/%g", double{race::kFStops[i]});
    return text;
}

}  // namespace

sim::VehicleState PhotoMode::car_at(const CaptureRace& race, int car, float t) {
    return car_state_at(race, car, t);
}

std::optional<sim::VehicleState> PhotoMode::opponent_state(const CaptureRace& race,
                                                           int opponent) const {
    // Within a sample, opponents are looked up at the sample's own time, like the player. Car 0 is
    // the player there, so opponent i is car i + 1.
    if (sampling_) {
        return car_at(race, opponent + 1, sample_time_);
    }
    if (sample_alpha_ && race.field) {
        return race::interpolate(race.field->opponents().prev_state(opponent),
                                 race.field->opponents().state(opponent), *sample_alpha_);
    }
    return std::nullopt;
}

// The shutter's span in ticks, for the frozen moment. A speed of 1/60 s with ticks of 1/30 s is an
// exposure of half a tick; a tick length of zero gives no exposure instead of a division by zero.
race::PhotoShutter PhotoMode::shutter(const CaptureRace& race) const {
    const auto i = static_cast<std::size_t>(
        std::clamp<std::int32_t>(camera_->shutter, 0, race::kShutterDenominators.size() - 1));
    const double seconds = 1.0 / race::kShutterDenominators[i];
    const float exposure =
        race.tick_length > 0 ? static_cast<float>(seconds / race.tick_length) : 0;
    const std::size_t held = race.history ? race.history->ticks().count() : 0;
    // The oldest of the held ticks lies held - 1 behind the newest, so five ticks reach back to
    // -4. With fewer than two, the limit is -1, the state before the last tick.
    const float earliest = held < 2 ? -1.0f : -static_cast<float>(held - 1);
    // photo_alpha_ runs from the previous state to the last one, so taking 1 away puts it on the
    // samples' time scale: 0.25 becomes -0.75.
    return race::photo_shutter(photo_alpha_ - 1, exposure, earliest);
}

SampleRequest PhotoMode::request(const CaptureRace& race, int samples) {
    SampleRequest next;
    if (!camera_) {
        return next;
    }
    if (!steady()) {
        // The live picture follows the camera while it moves.
        next.restart = true;
        return next;
    }
    // `samples` counts those already accumulated, so it is also the index of the next one, and the
    // last index asked for is kSamples - 1.
    if (samples >= kSamples) {
        next.kind = SampleRequest::Kind::done;
        return next;
    }
    next.kind = SampleRequest::Kind::draw_sample;
    next.sample = race::photo_sample(samples, kSamples, shutter(race));
    return next;
}

// Moves the animations to `seconds` after their stored state. Each call starts again from that
// state, since animate() on the sets adds time: samples at 0.01 s and 0.02 s would otherwise end
// up at 0.03 s.
void PhotoMode::animate(const CaptureRace& race, float seconds) const {
    if (!animations_) {
        return;
    }
    put_back_animations(race);
    if (seconds > 0) {
        if (race.scene) {
            race.scene->animate(seconds);
        }
        for (race::ClutAnimations* set : {race.wet_road, race.billboards}) {
            if (set) {
                set->animate(seconds);
            }
        }
    }
    // The upload also happens for zero seconds, because the state put back above may differ from
    // the one uploaded for the previous sample.
    if (race.scene) {
        race.scene->upload_animations();
    }
    for (race::ClutAnimations* set : {race.wet_road, race.billboards}) {
        if (set) {
            set->upload();
        }
    }
}

// Restores the state only and uploads nothing; animate() does its own uploads after calling this.
// Without a stored state there is nothing to restore.
void PhotoMode::put_back_animations(const CaptureRace& race) const {
    if (!animations_) {
        return;
    }
    if (race.scene) {
        race.scene->set_animation_state(animations_->course);
    }
    if (race.wet_road) {
        race.wet_road->set_state(animations_->wet_road);
    }
    if (race.billboards) {
        race.billboards->set_state(animations_->billboards);
    }
}

// Puts the race into the state of one sample: animations, player's car, camera and lens. From here
// until end_sample(), opponent_state() answers for this sample's time, so the two calls must come
// in pairs. Needs camera_ to be set, which request() checks before it asks for a sample.
void PhotoMode::begin_sample(const CaptureRace& race, const race::PhotoSample& sample) {
    const race::PhotoShutter open = shutter(race);
    const float t = sample.time;
    sample_time_ = t;
    sampling_ = true;
    // Animations run forward from the shutter's opening. With the opening at -0.75, a sample at
    // -0.25 and ticks of 1/30 s, they advance half a tick, 1/60 s. The lower bound keeps them from
    // being asked to run backwards.
    animate(race, static_cast<float>(std::max(t - open.open, 0.0f) * race.tick_length));
    sample_alpha_ = tick_fraction(t);
    race.drawn_state = car_at(race, 0, t);

    Vec3 eye = camera_->position;
    render::Mat4 view = camera_->view();
    // Unless the camera stands still, it goes along with the followed car: photo_view() gets the
    // car's matrix at the framed moment and at the sample's time, and so can carry the framed pose
    // from one to the other.
    if (follow_mode_ != race::PhotoMode::still) {
        const render::Mat4 then = race::car_matrix(car_at(race, followed_car_, photo_alpha_ - 1));
        const render::Mat4 now = race::car_matrix(car_at(race, followed_car_, t));
        const race::PhotoView pose = race::photo_view(follow_mode_, eye, view, then, now);
        eye = pose.eye;
        view = pose.view;
    }
    const UiRect& rect = race.view_rect;
    // The ratio comes from the view as last drawn. Before the first drawing the rectangle is
    // empty, and the chosen frame's ratio avoids a division by zero.
    const float ratio = rect.w > 0 && rect.h > 0 ? rect.w / rect.h : frame_ratio();
    const float stop = race::kFStops[static_cast<std::size_t>(
        std::clamp<int>(aperture_, 0, race::kFStops.size() - 1))];
    // The sample's lens_u and lens_v are scaled by this radius, so a wider aperture spreads the
    // eye points further apart and blurs more of what is out of focus.
    const float radius = race::photo_aperture_radius(focal_mm(ratio), stop);
    const float focus_at = focus_distance(race);
    const race::PhotoLens lens =
        race::photo_lens(eye, view, radius * sample.lens_u, radius * sample.lens_v, focus_at);
    race.camera.set_free_view(lens.eye, lens.view, camera_->zoom, focus_at);
    // The free view takes only the eye, the view and the zoom; the projection's part of the lens
    // is kept here for the pass and cleared in end_sample().
    lens_matrix_ = lens.skew;
}

// Undoes begin_sample(). The player's car goes back to the frozen state, not to a state computed
// again, so it stands exactly where it was framed.
void PhotoMode::end_sample(const CaptureRace& race) {
    put_back_animations(race);
    sampling_ = false;
    sample_alpha_.reset();
    lens_matrix_ = render::Mat4{};
    race.drawn_state = frozen_player_state_;
    // The camera was left at a point of the lens, so the view has to be applied again.
    if (camera_) {
        apply_view(race);
    }
}

float PhotoMode::frame_ratio() const {
    return race::photo_frame_ratio(aspect_, orientation_);
}

float PhotoMode::focal_mm(float ratio) const {
    return race::photo_focal_mm(camera_ ? camera_->zoom : 0.8f, ratio);
}

std::vector<std::string> PhotoMode::menu_values() const {
    std::vector<std::string> values;
    fill_menu_values(values);
    return values;
}

// The values are told apart by index alone, so their order has to match the menu's rows. Without a
// camera, follow and shutter show a default camera's settings. Resizing a list that is already six
// long keeps its strings' storage.
void PhotoMode::fill_menu_values(std::vector<std::string>& values) const {
    const race::PhotoCamera shown = camera_.value_or(race::PhotoCamera{});
    values.resize(6);
    values[0] = race::photo_follow_name(static_cast<race::PhotoFollow>(shown.follow));
    values[1] = shutter_name(shown.shutter);
    values[2] = f_stop_text(aperture_);
    values[3] = race::photo_aspect_name(aspect_);
    values[4] = race::photo_orientation_name(orientation_);
    values[5] = race::photo_grid_name(grid_);
}

std::string PhotoMode::status(float ratio) const {
    std::string text;
    append_status(ratio, text);
    return text;
}

// Adds to `text` without clearing it, so a caller that reuses a string empties it first. A ratio
// of zero or less stands for the chosen frame's own.
void PhotoMode::append_status(float ratio, std::string& text) const {
    const race::PhotoCamera shown = camera_.value_or(race::PhotoCamera{});
    text += race::photo_follow_name(static_cast<race::PhotoFollow>(shown.follow));
    text += ", ";
    text += shutter_name(shown.shutter);
    text += ", ";
    text += f_stop_text(aperture_);
    char number[32];
    const float focal = focal_mm(ratio > 0 ? ratio : frame_ratio());
    // The text brings its own leading space and no comma, so stop and focal length read as one
    // item, such as "f/8 50 mm".
    std::snprintf(number, sizeof number, " %.0f mm", double{focal});
    text += number;
    text += ", ";
    text += race::photo_aspect_name(aspect_);
    if (orientation_ == race::PhotoOrientation::portrait) {
        text += " portrait";
    }
    if (const std::optional<float> focus = focus_.distance()) {
        std::snprintf(number, sizeof number, ", focus %.1f m", double{*focus});
        text += number;
    }
    if (fast_) {
        text += ", fast";
    }
}

bool PhotoMode::legend_shown(int samples) const {
    if (!legend_) {
        return false;
    }
    // The legend stays up while the camera moves or samples are still coming in. Only over a
    // finished picture does it go, once legend_idle_ reaches 10.
    if (steady() && samples >= kSamples) {
        return legend_idle_ < 10;
    }
    return true;
}

}  // namespace trov::race_screen
