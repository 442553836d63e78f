#pragma once

#include <algorithm>

namespace trov::net {

/// How many things of one kind a sender may still have taken: it earns `per_second` of them a
/// second, and may save up `most`. Plain value; one thread.
class RateAllowance {
public:
    RateAllowance(double per_second, double most)
        : per_second_(per_second), most_(most), left_(most) {}

    /// Takes one at `now_ms`; false when none is left.
    bool take(double now_ms) {
        if (last_ms_ >= 0) {
            left_ = std::min(most_, left_ + std::max(0.0, now_ms - last_ms_) / 1000 * per_second_);
        }
        last_ms_ = now_ms;
        if (left_ < 1) {
            return false;
        }
        left_ -= 1;
        return true;
    }

private:
    double per_second_;
    double most_;
    double left_;
    double last_ms_ = -1;
};

}  // namespace trov::net
