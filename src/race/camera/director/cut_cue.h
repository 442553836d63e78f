#pragma once

namespace trov::race {

/// What the cut clock last told the replay director: the seconds it gives a shot and whether it
/// asks for a cut. The race screen hands it over at every 60 Hz step. Main thread only.
class CutCue {
public:
    void take(float shot_length, bool cut_requested) {
        shot_length_ = shot_length;
        cut_requested_ = cut_requested;
    }
    void setup() { take(4.0f, false); }

    /// A shot that may be left may be left early: shots run long enough, or a cut is asked for.
    bool may_leave() const { return shot_length_ >= 1.3f || cut_requested_; }

private:
    float shot_length_ = 4.0f;  ///< Seconds.
    bool cut_requested_ = false;
};

}  // namespace trov::race
