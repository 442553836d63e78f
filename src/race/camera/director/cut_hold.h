#pragma once

#include <algorithm>

namespace trov::race {

/// After a cut that found no new shot, the replay director holds the shot it fell back on for three
/// seconds. Owned by the director. Main thread only.
class CutHold {
public:
    void hold() {
        held_ = true;
        time_ = 3;
    }
    /// A new shot is under way: nothing is held.
    void release() { held_ = false; }
    void setup() {
        held_ = false;
        time_ = 0;
    }
    void step(double dt) { time_ = std::max(time_ - dt, 0.0); }

    bool holds() const { return held_ && time_ > 1e-9; }

private:
    bool held_ = false;
    double time_ = 0;  ///< Seconds left.
};

}  // namespace trov::race
