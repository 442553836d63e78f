/*
 * Turns the car's distance or the shot's own clock into a progress clamped to 0..1, and flags when
 * the shot has run out. A shot is set by cut_to() or stand_in(), then distance() gives the car's
 * place in the shot's terms without changing any state, and advance() stores the step's progress.
 * rearm() does both at once for the shot already under way.
 */
#include "race/camera/director/current_shot.h"

#include <algorithm>

#include "core/time/tick.h"
#include "race/camera/direction/zvrc_script.h"

namespace trov::race {
namespace {

bool outside01(double t) {
    return t < 0 || t > 1;
}

}  // namespace

void CurrentShot::setup(int number) {
    number_ = number;
    variant_ = -1;
    time_ = 0;
    progress_ = 0;
    runs_out_ = false;
    reversed_ = false;
}

void CurrentShot::cut_to(int number, int variant, int lap) {
    number_ = number;
    variant_ = variant;
    lap_ = lap;
    time_ = 0;
}

void CurrentShot::stand_in(int number, int lap) {
    number_ = number;
    lap_ = lap;
}

void CurrentShot::rearm(const ZvrcScript& script, const ZvrcRecord& record, int lap, float distance,
                        float lap_distance) {
    lap_ = lap;
    time_ = 0;
    // Needs lap_ set above: with both laps equal, distance() adds no lap for a crossed line.
    const float m = this->distance(script, lap, distance, lap_distance);
    place(record.timed() ? static_cast<float>(kTickSeconds / record.duration)
                         : record.progress_at(m));
}

float CurrentShot::distance(const ZvrcScript& script, int lap, float distance,
                            float lap_distance) const {
    if (variant_ >= 0) {
        float m = static_cast<float>(variant_) * script.lap_length + distance;
        // The car has crossed the line since the shot was chosen. With laps of 1000, variant 2 and
        // distance 50, m becomes 2050 + 1000 = 3050.
        if (lap != lap_) {
            m += script.lap_length;
        }
        return m;
    }
    // The lap variant has fallen back, as from the last to the first, so a full round of variants
    // keeps the distance growing.
    if (lap < lap_) {
        return lap_distance + script.lap_length * static_cast<float>(script.variants());
    }
    return lap_distance;
}

void CurrentShot::track(float distance, bool car_aimed) {
    reversed_ = car_aimed && distance < last_distance_;
    last_distance_ = distance;
}

void CurrentShot::advance(const ZvrcRecord& record, float distance_progress, bool on_board,
                          double dt) {
    if (record.timed() && !on_board) {
        progress_ = std::clamp(static_cast<float>(time_ / record.duration), 0.0f, 1.0f);
        // Looks one tick ahead, so the shot counts as run out on its last step rather than after
        // it.
        runs_out_ = outside01((time_ + kTickSeconds) / record.duration);
    } else {
        place(distance_progress);
    }
    time_ += dt;
}

void CurrentShot::place(float t) {
    // Tested before the clamp, which would hide it: t = 1.2 runs out and leaves progress 1.
    runs_out_ = outside01(t);
    progress_ = std::clamp(t, 0.0f, 1.0f);
}

bool CurrentShot::past_cut_point() const {
    return reversed_ ? progress_ < 0.1f : progress_ > 0.9f;
}

}  // namespace trov::race
