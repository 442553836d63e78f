#pragma once

namespace trov::race {

/// Near the half-lap seam a car's lap counter and its distance along the lap can disagree for a
/// step; the seam keeps the lap that goes with the distance. Owned by the replay director. Main
/// thread only.
class LapSeam {
public:
    /// The lap to film `lap` at `distance` in, with `half` half the script's lap length (0 without
    /// a script, which takes `lap` as it stands).
    int lap(float distance, int lap, float half);
    /// The next step takes its lap as it stands: the car filmed changed, or the replay restarted.
    void forget() { valid_ = false; }

private:
    int kept_lap_ = 0;
    float distance_ = 0;  ///< The last step's.
    bool valid_ = false;
};

}  // namespace trov::race
