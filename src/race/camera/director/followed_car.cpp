/*
 * Latches news of the followed car until a pick collects it, and counts down how long the car
 * stays of interest.
 */
#include "race/camera/director/followed_car.h"

#include <algorithm>
#include <limits>
#include <utility>

namespace trov::race {
namespace {

// Absorbs the rounding left over when many small steps are subtracted.
constexpr double kNoInterest = 1e-9;

}  // namespace

void FollowedCar::setup() {
    target_changed_ = car_changed_ = change_asked_ = false;
    interest_time_ = 0;
}

void FollowedCar::target_set(bool changed) {
    interest_time_ = 0;
    if (changed) {
        target_changed_ = true;
    }
}

void FollowedCar::car_changed(double interest_time, bool flag) {
    // Zero or less leaves a running interest as it is.
    if (interest_time > 0) {
        interest_time_ = interest_time;
    }
    car_changed_ = car_changed_ || flag;
}

FollowedCar::News FollowedCar::take_news() {
    return {.target_changed = std::exchange(target_changed_, false),
            .car_changed = std::exchange(car_changed_, false),
            .change_asked = std::exchange(change_asked_, false)};
}

void FollowedCar::hold_interest() {
    if (interest_time_ > 0) {
        // Infinity survives the subtraction in step(), so only setup(), target_set() or a positive
        // time in car_changed() ends it.
        interest_time_ = std::numeric_limits<double>::infinity();
    }
}

void FollowedCar::step(double dt) {
    since_change_ += dt;
    interest_time_ = std::max(interest_time_ - dt, 0.0);
}

bool FollowedCar::interested() const {
    return interest_time_ > kNoInterest;
}

}  // namespace trov::race
