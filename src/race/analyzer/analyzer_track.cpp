/*
 * Converts between lap distance, sample index and replay frame, and cuts a recording down to one
 * lap. With recorded frames the lookups use them; otherwise a frame is `base` plus the sample
 * index. `trim_lap` settles both cut points from the untouched distances before it erases
 * anything.
 */
#include "race/analyzer/analyzer_track.h"

#include <algorithm>

namespace trov::race {
namespace {

/// The samples from `first` up to but not including `end`.
template <typename T>
void keep_range(std::vector<T>& values, std::size_t first, std::size_t end) {
    // The tail goes first, because erasing the front would shift the position that `end` refers
    // to.
    values.erase(values.begin() + static_cast<std::ptrdiff_t>(end), values.end());
    values.erase(values.begin(), values.begin() + static_cast<std::ptrdiff_t>(first));
}

/// The distance falls from one sample to the next: the car crossed the line there.
bool wraps_before(const std::vector<float>& distance, std::size_t index) {
    // Both bounds matter: index 0 has no predecessor, and an index equal to the size has no
    // sample.
    return index > 0 && index < distance.size() && distance[index] < distance[index - 1];
}

}  // namespace

std::size_t AnalyzerTrack::index_at_distance(float distance) const {
    const std::vector<float>& samples = lap_trace.distance;
    if (samples.empty()) {
        return 0;
    }
    // A linear search, since distances need not ascend: an untrimmed track can begin with samples
    // from before the line.
    const auto found = std::ranges::find_if(samples, [&](float d) { return !(d < distance); });
    if (found == samples.end()) {
        return samples.size() - 1;
    }
    return static_cast<std::size_t>(found - samples.begin());
}

std::uint32_t AnalyzerTrack::frame_at_distance(float distance, std::uint32_t base) const {
    const std::size_t index = index_at_distance(distance);
    if (frames.empty()) {
        return base + static_cast<std::uint32_t>(index);
    }
    if (index == 0) {
        return first_frame;
    }
    // Each entry is the frame at a sample's end, so a sample is entered at its predecessor's
    // entry. With frames 100, 102, 104, index 2 gives 102. The minimum covers a list shorter than
    // the samples.
    return frames[std::min(index, frames.size()) - 1];
}

float AnalyzerTrack::distance_at_frame(std::uint32_t frame, std::uint32_t base) const {
    const std::vector<float>& samples = lap_trace.distance;
    if (samples.size() < 2) {
        return 0;
    }
    std::size_t index = 0;
    if (!frames.empty()) {
        // Needs ascending frames. With 100, 102, 104, frame 101 falls in sample 1.
        index = static_cast<std::size_t>(std::ranges::lower_bound(frames, frame) - frames.begin());
    } else {
        // The test comes first because the unsigned subtraction would wrap for a frame before
        // `base`.
        index = frame < base ? 0 : frame - base;
    }
    return samples[std::min(index, samples.size() - 1)];
}

void trim_lap(AnalyzerTrack& track, float lap_length) {
    LapTrace& trace = track.lap_trace;
    const std::vector<float>& distance = trace.distance;
    const std::size_t n = distance.size();
    if (!(lap_length > 0) || n < 2) {
        return;
    }
    const float half = lap_length / 2;
    std::size_t first = 0;
    // With a lap of 1000 and distances 980, 990, 5, 400, 995, 3, `first` stops at 2 and `end`
    // below at 5, which keeps 5, 400, 995. Each scan stops at the middle, so the two cannot cross.
    while (first < n / 2 && distance[first] > half) {
        ++first;
    }
    // Without a wrap here, the high distances belong to the run itself, as in 600, 700, 800, and
    // stay.
    if (!wraps_before(distance, first)) {
        first = 0;
    }
    std::size_t end = n;
    while (end > n / 2 && distance[end - 1] < half) {
        --end;
    }
    if (end < n && !wraps_before(distance, end)) {
        end = n;
    }
    if (first == 0 && end == n) {
        return;
    }
    end = std::max(end, first);
    for (std::vector<float>* channel :
         {&trace.speed, &trace.throttle, &trace.brake, &trace.pos_x, &trace.pos_z}) {
        // A channel of another length does not match the distances sample for sample, so these
        // indices would not apply to it.
        if (channel->size() == n) {
            keep_range(*channel, first, end);
        }
    }
    keep_range(trace.distance, first, end);
    // Fewer states than `end` would put the erase range past the end of the vector.
    if (track.states.size() >= end) {
        keep_range(track.states, first, end);
    }
}

}  // namespace trov::race
