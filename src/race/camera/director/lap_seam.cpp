/*
 * Keeps the lap number in step with the distance along the lap by comparing each call with the lap
 * and distance kept from the one before.
 */
#include "race/camera/director/lap_seam.h"

namespace trov::race {

int LapSeam::lap(float distance, int lap, float half) {
    int kept = lap;
    if (valid_ && half > 0) {
        const int k = kept_lap_;
        const float p = distance_;
        if (lap == k + 1 && distance > half && p > half) {
            kept = k;
        } else if (lap == k && p > half && distance <= half) {
            // With half 500, a distance going from 990 to 5 has wrapped before the counter rose.
            kept = k + 1;
        } else if (lap == k - 1 && distance <= half && p <= half) {
            kept = k;
        }
    }
    kept_lap_ = kept;
    distance_ = distance;
    valid_ = true;
    return kept;
}

}  // namespace trov::race
