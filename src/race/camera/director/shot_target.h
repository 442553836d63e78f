#pragma once

#include "core/maths/vec.h"

namespace trov::race {

/// The point that a car-aimed shot looks at: the race screen hands it over before each step (the
/// followed car, the middle of a battle pair, or a blend from the last car to the next), and
/// without it the step takes the rig's own aim. Owned by the replay director. Main thread only.
class ShotTarget {
public:
    /// The race screen's aim for the next step, whether it frames a pair, and how much of the
    /// shot's zoom goes to it while a blend between cars runs.
    void hand(Vec3 point, bool pair_valid, float weight) {
        point_ = point;
        set_ = true;
        pair_valid_ = pair_valid;
        weight_ = weight;
    }
    /// A step begins: `fallback` unless a point was handed over, and whether a pair is filmed.
    void begin_step(Vec3 fallback, bool pair_valid) {
        pair_valid_ = pair_valid;
        if (!set_) {
            point_ = fallback;
        }
    }
    /// The point handed over served its step.
    void end_step() { set_ = false; }
    /// The point handed over was another car's.
    void forget() { set_ = false; }
    /// A new shot's zoom is the shot's own.
    void full_weight() { weight_ = 1; }

    Vec3 point() const { return point_; }
    bool pair_valid() const { return pair_valid_; }
    float weight() const { return weight_; }

private:
    Vec3 point_;
    bool set_ = false;
    bool pair_valid_ = false;
    float weight_ = 1;
};

}  // namespace trov::race
